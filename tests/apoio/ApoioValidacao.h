// Shared by the loading and checking tests: reference lists of a small shop and a record line
// that passes every check, whose fields a test replaces one by one.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "base/Interacao.h"
#include "base/ListaTextos.h"
#include "base/TabelaErros.h"
#include "base/TabelaRegistros.h"
#include "validation/CarregarArquivo.h"

namespace quenvara::teste {

inline void DefineListasPadrao(ListasReferencia& listas) {
    listas.ListaPaises.Define({"BRASIL", "ALEMANHA", "PERU", "ESTADOS UNIDOS"});
    listas.ListaPRelacionados.Define({"Deutschland <--> ALEMANHA", "USA <--> ESTADOS UNIDOS"});
    listas.ListaUf.Define({"SP", "RJ", "MG"});
    listas.ListaMarcas.Define({"TAURUS", "GLOCK"});
    listas.ListaEspecies.Define({"PISTOLA", "REVOLVER"});
    listas.ListaModelos.Define({"PT 92", "G17"});
    listas.ListaCalibres.Define({"9MM", ".38 SPL"});
}

// What a load works on, and the counters and name it leaves, as the session keeps them.
struct DadosCarga {
    ListasReferencia Listas;
    TabelaRegistros Registros;
    TabelaErros Erros;
    // The size the load is given for its gauge.
    std::int64_t TamanhoArquivo = 0;
    std::int64_t QtdRegistros = 0;
    std::int64_t TotalErros = 0;
    std::string NomeArquivoGerado;

    // Loads `caminho` into the tables; the counters follow when the load returns.
    ResultadoCarga Carrega(const std::filesystem::path& caminho, Interacao& interacao,
                           const OpcoesCarga& opcoes = {}) {
        ResultadoCarga resultado =
            CarregarArquivo(caminho, TamanhoArquivo, {Listas, Registros, Erros}, interacao, opcoes);
        QtdRegistros = resultado.qtdRegistros;
        TotalErros = Erros.QtdErros();
        if (resultado.situacao == SituacaoCarga::Carregado) {
            NomeArquivoGerado = resultado.nomeArquivoGerado;
        }
        return resultado;
    }
};

// The 24 fields of a record without fault, in file order (index 0 is field 1).
inline std::array<std::string, 24> CamposValidos() {
    return {"01",       "1",      "TAURUS",      "PISTOLA", "PT 92",      "9MM",
            "ABC123",   "1",      "52998224725", "1234",    "15/03/2008", "JOAO DA SILVA",
            "RUA A, 1", "CENTRO", "SAO PAULO",   "SP",      "01001000",   "1133334444",
            "BRASIL",   "123",    "15/03/2008",  "123456",  "SSP",        "JOAO"};
}

// A line of the valid fields with some replaced: {field number from 1, new text}.
inline std::string LinhaRegistro(std::initializer_list<std::pair<int, std::string>> trocas = {}) {
    std::array<std::string, 24> campos = CamposValidos();
    for (const auto& [campo, texto] : trocas)
        campos[static_cast<std::size_t>(campo - 1)] = texto;
    std::string linha;
    for (std::size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) linha += ';';
        linha += campos[i];
    }
    return linha;
}

}  // namespace quenvara::teste
