#include "validation/MontadorRegistros.h"

#include <algorithm>
#include <charconv>

#include "app/Campos.h"
#include "app/Texto.h"
#include "validation/NormalizaData.h"

namespace quenvara {

MontadorRegistros::MontadorRegistros(DadosSistema& dados)
    : dados_(dados), contexto_{dados, celulas_, {}} {
    for (int coluna = kPrimeiroCampo; coluna <= kUltimoCampo; ++coluna) {
        celulas_[static_cast<std::size_t>(coluna)].reserve(
            static_cast<std::size_t>(kLarguraCampo[static_cast<std::size_t>(coluna)]));
    }
}

void MontadorRegistros::Adiciona(const DivisorCampos& campos) {
    ++dados_.QtdRegistros;
    char numero[24];
    const auto fim = std::to_chars(numero, numero + sizeof numero, dados_.QtdRegistros).ptr;
    celulas_[0].assign(numero, fim);
    celulas_[kColunaStatus].assign(kStatusSim);

    for (int coluna = kPrimeiroCampo; coluna <= kUltimoCampo; ++coluna) {
        celulas_[static_cast<std::size_t>(coluna)].assign(
            campos.Campo(static_cast<std::size_t>(coluna - kPrimeiroCampo)));
    }

    // The invoice date normalised to dd/mm/yyyy where it can be.
    std::string& dataNota = celulas_[kColunaDataNota];
    dataNota.assign(Apara(NormalizaData(dataNota)));

    // A used country name replaced by its official name. The check gets the value before its
    // last trim (a cut can leave blanks at its end); the cell keeps it trimmed.
    std::string_view pais = campos.Campo(kColunaPais - kPrimeiroCampo);
    const std::string_view oficial = BuscaPaisRelacionado(dados_.Listas, relacoes_, pais);
    if (!oficial.empty()) pais = oficial;
    celulas_[kColunaPais].assign(Apara(pais));

    ultimaDataGeracao_.assign(celulas_[kColunaDataGeracao]);

    ValidaRegistro(contexto_, pais);

    // The checks saw the apostrophes; the table keeps double quotes in their place.
    for (int coluna = 0; coluna <= kUltimoCampo; ++coluna) {
        std::string& celula = celulas_[static_cast<std::size_t>(coluna)];
        std::replace(celula.begin(), celula.end(), '\'', '"');
    }
    dados_.Registros.Adiciona(celulas_);
}

}  // namespace quenvara
