#include "validation/MontadorRegistros.h"

#include <algorithm>
#include <charconv>

#include "base/Campos.h"
#include "base/Texto.h"
#include "validation/NormalizaData.h"

namespace quenvara {

MontadorRegistros::MontadorRegistros(const ListasReferencia& listas, TabelaErros& erros,
                                     TabelaRegistros* registros)
    : listas_(listas), registros_(registros), contexto_{listas, erros} {}

void MontadorRegistros::Adiciona(const CamposLinha& campos) {
    // The cells are views: of the splitter's fields, or of the few texts derived here. They are
    // copied once, into the record table.
    VistasRegistro& celulas = vistas_;  // kept between records: every cell is set below
    ++qtdRegistros_;
    const auto fimNumero = std::to_chars(numero_, numero_ + sizeof numero_, qtdRegistros_).ptr;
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

    ultimaDataGeracao_.assign(celulas[kColunaDataGeracao]);

    contexto_.IniciaRegistro(qtdRegistros_);
    ValidaRegistro(contexto_, celulas, pais);
    if (registros_ == nullptr) return;
    celulas[kColunaStatus] = contexto_.faltoso ? kStatusNao : kStatusSim;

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
    registros_->Adiciona(celulas);
}

}  // namespace quenvara
