#include "validation/MontadorRegistros.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/Campos.h"
#include "base/Texto.h"
#include "validation/NormalizaData.h"

namespace quenvara {

MontadorRegistros::MontadorRegistros(const ListasReferencia& listas, TabelaRegistros* registros,
                                     bool preparaDoUltimo)
    : listas_(listas), registros_(registros), preparaDoUltimo_(preparaDoUltimo) {}

void MontadorRegistros::ConfereLote(LoteLinhas& lote) {
    if (!preparado_) {
        PreparaVerificacoes(listas_, preparaDoUltimo_);
        relacoes_.Oficial(listas_.ListaPRelacionados, {});  // this builder's own relation index
        preparado_ = true;
    }
    ContextoValidacao contexto{listas_, lote.erros};
    contexto.rascunho = std::move(rascunho_);
    CamposLinha campos;
    std::int64_t numero = lote.primeiroRegistro;
    for (std::size_t i = 0; i < lote.Tamanho(); ++i) {
        if (lote[i].qtdCampos < kCamposLinha) continue;
        lote.Campos(i, campos);
        Monta(contexto, campos, numero++);
        if (registros_ != nullptr) lote.gravados.push_back(registros_->Grava(gravador_, vistas_));
    }
    rascunho_ = std::move(contexto.rascunho);
}

void MontadorRegistros::Monta(ContextoValidacao& contexto, const CamposLinha& campos,
                              std::int64_t numero) {
    // The cells are views: of the batch's fields, or of the few texts derived here. They are
    // copied once, into the record table.
    VistasRegistro& celulas = vistas_;  // kept between records: every cell is set below
    const auto fimNumero = std::to_chars(numero_, numero_ + sizeof numero_, numero).ptr;
    celulas[0] = std::string_view(numero_, static_cast<std::size_t>(fimNumero - numero_));
    for (int coluna = kPrimeiroCampo; coluna <= kUltimoCampo; ++coluna) {
        celulas[static_cast<std::size_t>(coluna)] =
            campos.campo[static_cast<std::size_t>(coluna - kPrimeiroCampo)];
    }

    // The invoice date normalised to dd/mm/yyyy where it can be.
    if (!DataJaNormalizada(celulas[kColunaDataNota])) {  // else it stays as it is
        dataNota_ = NormalizaData(celulas[kColunaDataNota]);
        celulas[kColunaDataNota] = Apara(dataNota_);
    }

    // A used country name replaced by its official name. The check gets the value before its
    // last trim (a cut can leave blanks at its end); the cell keeps it trimmed.
    std::string_view pais = celulas[kColunaPais];
    const std::string_view oficial = BuscaPaisRelacionado(listas_, relacoes_, pais);
    if (!oficial.empty()) pais = oficial;
    celulas[kColunaPais] = Apara(pais);

    contexto.IniciaRegistro(numero);
    ValidaRegistro(contexto, celulas, pais);
    if (registros_ == nullptr) return;
    celulas[kColunaStatus] = contexto.faltoso ? kStatusNao : kStatusSim;

    // The checks saw the apostrophes; the table keeps double quotes in their place. Only the
    // fields of the line and an official name can bring one.
    if (campos.temApostrofo || oficial.find('\'') != std::string_view::npos) {
        for (int coluna = 0; coluna <= kUltimoCampo; ++coluna) {
            std::string_view& celula = celulas[static_cast<std::size_t>(coluna)];
            if (celula.find('\'') == std::string_view::npos) continue;
            std::string& copia = copias_[static_cast<std::size_t>(coluna)];
            copia.assign(celula);
            std::replace(copia.begin(), copia.end(), '\'', '"');
            celula = copia;
        }
    }
}

}  // namespace quenvara
