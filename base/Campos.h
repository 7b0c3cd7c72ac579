// The record's columns: their names and the fields' widths. The same widths cut the fields at
// loading and pad them in the import file.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "base/Texto.h"

namespace quenvara {

// Columns of a record row: 0 the record number, 1 to 24 the fields of a line, 25 the status.
inline constexpr int kColunasRegistro = 26;
inline constexpr int kPrimeiroCampo = 1;
inline constexpr int kUltimoCampo = 24;
inline constexpr int kColunaStatus = 25;

// Columns that the loading and the checks treat specially.
inline constexpr int kColunaTipoNegocio = 1;
inline constexpr int kColunaCodFab = 2;
inline constexpr int kColunaMarca = 3;
inline constexpr int kColunaEspecie = 4;
inline constexpr int kColunaModelo = 5;
inline constexpr int kColunaCalibre = 6;
inline constexpr int kColunaNrSerie = 7;
inline constexpr int kColunaSituacao = 8;
inline constexpr int kColunaCnpj = 9;
inline constexpr int kColunaNotaFiscal = 10;
inline constexpr int kColunaDataNota = 11;
inline constexpr int kColunaRazaoSocial = 12;
inline constexpr int kColunaEndereco = 13;
inline constexpr int kColunaBairro = 14;
inline constexpr int kColunaMunicipio = 15;
inline constexpr int kColunaUf = 16;
inline constexpr int kColunaCep = 17;
inline constexpr int kColunaTelefone = 18;
inline constexpr int kColunaPais = 19;
inline constexpr int kColunaCr = 20;
inline constexpr int kColunaDataGeracao = 21;
inline constexpr int kColunaIdtCliente = 22;
inline constexpr int kColunaOrgExp = 23;
inline constexpr int kColunaNomeCliente = 24;

// The columns' names, as the record grid's header and the details window show them and the
// error report names a faulty field.
inline constexpr std::array<std::string_view, kColunasRegistro> kCabecalhoRegistro = {
    "Registro",
    "TIPO_NEGOCIO_FABRICA_INDCHAR",
    "COD_FAB",
    "MARCA_ARMA",
    "ESPECIE_ARMA",
    "MODELO_ARMA",
    "CALIBRE_ARMA",
    "NR_SERIE_ARMA",
    "SITUACAO_ARMA_IND",
    "CNPJ_CLIE",
    "NOTA_FISCAL_VENDA_NR",
    "DATA_NOTA_FISCAL_VENDA",
    "RAZAO_SOCIAL_COMPRADOR",
    "ENDERECO_COMPRADOR",
    "BAIRRO_COMPRADOR",
    "MUNICIPIO_COMPRADOR",
    "UF_COMPRADOR",
    "CEP_COMPRADOR",
    "TELEFONE_COMPRADOR",
    "PAIS_COMPRADOR",
    "CR_COMPRADOR",
    "GERACAO_ARQUIVO_DATA",
    "IDT_CLIENTE",
    "ORG_EXP",
    "NOME_CLIENTE",
    "OK",
};

// Width of each field, columns 1 to 24 (index 0 and 25 unused): the longest text a cell keeps
// at loading and the fixed width of the field in the import file.
inline constexpr std::array<int, kColunasRegistro> kLarguraCampo = {
    0, 2, 1, 15, 20, 20, 50, 20, 2, 14, 20, 10, 50, 40, 30, 40, 2, 8, 13, 30, 20, 10, 14, 6, 50, 0};

// The fields of a line, and their widths with field 1 first.
inline constexpr std::size_t kCamposLinha = static_cast<std::size_t>(kUltimoCampo);
inline constexpr std::span<const int, kCamposLinha> kLargurasLinha(kLarguraCampo.data() +
                                                                       kPrimeiroCampo,
                                                                   kCamposLinha);

// Texts of the status column: a record starts as "Sim" and every fault makes it "Não".
inline constexpr std::string_view kStatusSim = "Sim";
inline constexpr std::string_view kStatusNao = "Não"_cp;

// Columns of an error row: the record number, the message, the code.
inline constexpr int kColunasErro = 3;

}  // namespace quenvara
