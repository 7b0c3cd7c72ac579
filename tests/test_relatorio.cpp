// The error rows handed on: their field and value, and the CSV file read back as a spreadsheet
// would read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "base/Falha.h"
#include "base/Texto.h"
#include "report/RelatorioErros.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::LinhaRegistro;

// The lines of a CSV text and their fields, undoing the quotes as a spreadsheet does.
std::vector<std::vector<std::string>> LeCsv(std::string_view texto) {
    // One line with one empty field is there from the start, so back().back() names the field
    // being read even before the first character.
    std::vector<std::vector<std::string>> linhas(1, std::vector<std::string>(1));
    bool aspas = false;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (aspas) {
            // Within quotes only a quote is special: two in a row stand for one and are consumed
            // together, a single one closes the quoting. Separators and line breaks reach the last
            // branch as text.
            if (c == '"' && i + 1 < texto.size() && texto[i + 1] == '"') {
                linhas.back().back() += '"';
                ++i;
            } else if (c == '"') {
                aspas = false;
            } else {
                linhas.back().back() += c;
            }
        } else if (c == '"') {
            aspas = true;
        } else if (c == ';') {
            linhas.back().emplace_back();
        } else if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
            // Only CR and LF together end a line; either one alone outside quotes is kept as text.
            // The new line starts with one empty field, which keeps back().back() valid.
            linhas.emplace_back(1);
            ++i;
        } else {
            linhas.back().back() += c;
        }
    }
    // The CRLF after the last line has opened one more, holding a single empty field; it is taken
    // off so that a header and two rows count as 3. An empty text gives no lines at all.
    if (linhas.back() == std::vector<std::string>(1)) linhas.pop_back();
    return linhas;
}

// Each case is compared byte for byte, and those that are not empty are read back too. A
// separator, a quote, a line break, a leading blank or a trailing tab calls for quotes; an
// apostrophe does not. CLIENTE D"UM goes out as "CLIENTE D""UM", and LeCsv turns the doubled quote
// back into one.
TEST(RelatorioErros, AFieldIsQuotedOnlyWhenItNeedsIt) {
    const struct {
        std::string campo;
        std::string csv;
    } casos[] = {
        {"A Marca 'taurus' não foi encontrada", "A Marca 'taurus' não foi encontrada"},
        {"", ""},
        {"a;b", "\"a;b\""},
        {"CLIENTE D\"UM", "\"CLIENTE D\"\"UM\""},
        {"duas\r\nlinhas", "\"duas\r\nlinhas\""},
        {" com branco", "\" com branco\""},
        {"com branco\t", "\"com branco\t\""},
    };
    for (const auto& caso : casos) {
        std::string saida;
        AcrescentaCampoCsv(saida, caso.campo);
        EXPECT_EQ(saida, caso.csv) << caso.campo;
        if (!caso.campo.empty()) {
            EXPECT_EQ(LeCsv(saida + "\r\n"), (std::vector<std::vector<std::string>>{{caso.campo}}));
        }
    }
}

// The quoting fits the text with the apostrophe already in front. A tab before =1 no longer leads
// once the apostrophe is there, so no quotes are needed; a carriage return still calls for them,
// and the apostrophe then stands inside the quotes.
TEST(RelatorioErros, ACellASpreadsheetWouldTakeForAFormulaStartsWithAnApostrophe) {
    const struct {
        std::string campo;
        std::string csv;
    } casos[] = {
        {"=HYPERLINK(\"http://x\",\"Corrigir\")",
         "\"'=HYPERLINK(\"\"http://x\"\",\"\"Corrigir\"\")\""},
        {"+55 11", "'+55 11"},
        {"-2+3", "'-2+3"},
        {"@SOMA(A1)", "'@SOMA(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        // Only the first character counts.
        {"A=1", "A=1"},
        {" =1", "\" =1\""},
    };
    for (const auto& caso : casos) {
        std::string saida;
        AcrescentaCampoCsv(saida, caso.campo);
        EXPECT_EQ(saida, caso.csv) << caso.campo;
        // Every cell of a line, the message and the field's name too.
        LinhaRelatorio linha;
        linha.registro = 7;
        linha.codigo = 3;
        linha.mensagem = caso.campo;
        linha.campo = caso.campo;
        linha.valor = caso.campo;
        std::string csv;
        AcrescentaLinhaCsv(csv, linha);
        // Record and code go out as plain numbers, while the three texts are each treated like a
        // lone field, so the expected line is put together from caso.csv.
        EXPECT_EQ(csv, "7;3;" + caso.csv + ";" + caso.csv + ";" + caso.csv + "\r\n");
    }
}

TEST(RelatorioErros, TheCsvOfALoadReadsBackAsItsErrorRows) {
    teste::PastaTemporaria pasta;
    teste::DadosCarga dados;
    teste::DefineListasPadrao(dados.Listas);
    // (A field of blanks only would be no field at all: a tab is one, trimmed to nothing.)
    const std::string texto = LinhaRegistro({{3, "taurus"}, {13, "\t"}}) + "\r\n" +
                              LinhaRegistro({{9, "52998224724"}, {16, "\t"}}) + "\r\n" +
                              LinhaRegistro({{3, "D'AVILA'"}, {5, "\"PT;92\""}}) + "\r\n";
    teste::EscreveArquivo(pasta / "vendas.csv", texto);
    teste::InteracaoRoteirizada interacao;
    dados.Carrega(pasta / "vendas.csv", interacao);

    GravaCsvErros(dados.Erros, dados.Registros, pasta / "erros.csv");
    const std::string bytes = teste::LeArquivo(pasta / "erros.csv");
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), "Registro;Código;Erro;Campo;Valor\r\n"_cp);
    const auto linhas = LeCsv(bytes);
    // One CSV line for each error row plus the header, counted over the whole table; below, only
    // the first seven rows are compared by content.
    ASSERT_EQ(static_cast<std::int64_t>(linhas.size()), dados.Erros.QtdErros() + 1);
    using Linha = std::vector<std::string>;
    // Rows come record by record but not by code within one: record 2 gives 28, 8, 2. The tab in
    // field 16 brings both 8 and 2, each with an empty value. 52998224724 ends in 24 where the CPF
    // check digits work out to 25.
    const std::vector<Linha> esperadas = {
        {"1", "3", std::string("A Marca 'taurus' não foi encontrada na listagem"_cp), "MARCA_ARMA",
         "taurus"},
        {"1", "21", std::string("O endereço do comprador um campo obrigatório."_cp),
         "ENDERECO_COMPRADOR", ""},
        {"2", "28", std::string("O CNPJ/CPF não está correto, FAÇA A CORREÇÃO NO ARQUIVO CSV"_cp),
         "CNPJ_CLIE", "52998224724"},
        {"2", "8", std::string("A UF é um campo obrigatório."_cp), "UF_COMPRADOR", ""},
        {"2", "2", std::string("A UF '' não foi encontrado na listagem"_cp), "UF_COMPRADOR", ""},
        // The check saw the apostrophes; the grid's cell shows double quotes in their place.
        {"3", "3", std::string("A Marca 'D'AVILA'' não foi encontrada na listagem"_cp),
         "MARCA_ARMA", "D'AVILA'"},
        {"3", "5", std::string("O Modelo '\"PT;92\"' não foi encontrado na listagem"_cp),
         "MODELO_ARMA", "\"PT;92\""},
    };
    // Stops the test before linhas[i + 1] could run past the end. Index 0 is the header, so
    // expected row i sits at i + 1.
    ASSERT_GE(linhas.size(), esperadas.size() + 1);
    for (std::size_t i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(linhas[i + 1], esperadas[i]) << i;
    // Nothing of the writing is left beside the file.
    EXPECT_EQ(pasta.Conteudo(), (std::vector<std::string>{"erros.csv", "vendas.csv"}));
}

TEST(RelatorioErros, TheLinesLeftOutFollowTheErrorRowsWithOnlyTheirText) {
    teste::PastaTemporaria pasta;
    teste::DadosCarga dados;
    teste::DefineListasPadrao(dados.Listas);
    const std::string texto = LinhaRegistro({{3, "taurus"}}) + "\r\ncurta\r\n" + LinhaRegistro() +
                              "\r\n\r\noutra;curta\r\n" + LinhaRegistro() + "\r\n";
    teste::EscreveArquivo(pasta / "vendas.csv", texto);
    teste::InteracaoRoteirizada interacao;
    interacao.respostas = {true, true, false};  // lines 2 and 4 skipped, the reading stopped at 5
    const ResultadoCarga carga = dados.Carrega(pasta / "vendas.csv", interacao);
    ASSERT_TRUE(carga.interrompido);

    std::string erros;
    erros +=
        "Registro;Código;Erro;Campo;Valor\r\n"
        "1;3;A Marca 'taurus' não foi encontrada na listagem;MARCA_ARMA;taurus\r\n"_cp;
    std::string csv;
    EscreveCsvErros(
        dados.Erros, dados.Registros, [&](std::string_view bytes) { csv += bytes; },
        carga.Ignoradas());
    // A line left out has no record, code, field or value: those four columns stay empty and the
    // text sits in the third. The line that stopped the reading gets its own wording, and no
    // second row as an ignored line.
    EXPECT_EQ(csv, erros + std::string(";;A linha 2 do arquivo não tem os 24 campos e foi "
                                       "ignorada: essa venda não estará no arquivo de "
                                       "importação.;;\r\n"
                                       ";;A linha 4 do arquivo não tem os 24 campos e foi "
                                       "ignorada: essa venda não estará no arquivo de "
                                       "importação.;;\r\n"
                                       ";;A leitura foi interrompida na linha 5: as linhas "
                                       "seguintes não foram lidas e não estarão no arquivo de "
                                       "importação.;;\r\n"_cp));
    GravaCsvErros(dados.Erros, dados.Registros, pasta / "erros.csv", carga.Ignoradas());
    EXPECT_EQ(teste::LeArquivo(pasta / "erros.csv"), csv);

    // Nothing left out, nothing added.
    csv.clear();
    EscreveCsvErros(
        dados.Erros, dados.Registros, [&](std::string_view bytes) { csv += bytes; },
        LinhasIgnoradas{});
    EXPECT_EQ(csv, erros);
}

TEST(RelatorioErros, ManyLinesLeftOutAreHandedOnInPieces) {
    std::vector<std::int64_t> linhas(50000);
    for (std::size_t i = 0; i < linhas.size(); ++i)
        linhas[i] = static_cast<std::int64_t>(i) + 1;
    std::vector<std::size_t> pedacos;
    std::string csv;
    EscreveCsvErros(TabelaErros(), TabelaRegistros(),
                    [&](std::string_view bytes) {
                        pedacos.push_back(bytes.size());
                        csv += bytes;
                    },
                    {linhas, 0});
    // At about 115 bytes a row the text comes to some 5.7 million bytes. A piece may hold 1048576
    // + 4096 = 1052672 of them, so at least six pieces are needed.
    EXPECT_GT(pedacos.size(), 1u);
    for (const std::size_t tamanho : pedacos)
        EXPECT_LE(tamanho, (std::size_t{1} << 20) + 4096);
    const auto registros = LeCsv(csv);
    ASSERT_EQ(registros.size(), linhas.size() + 1);
    EXPECT_EQ(registros.back()[2],
              std::string("A linha 50000 do arquivo não tem os 24 campos e foi ignorada: essa "
                          "venda não estará no arquivo de importação."_cp));
}

TEST(RelatorioErros, AFailureNamesTheFileAskedFor) {
    teste::PastaTemporaria pasta;
    const TabelaErros erros;
    const TabelaRegistros registros;
    try {
        // The parent folder does not exist, so the file cannot be created. The message must carry
        // the full path passed in, not the name of some other file used while writing.
        GravaCsvErros(erros, registros, pasta / "nao-existe" / "erros.csv");
        FAIL() << "no failure";
    } catch (const Falha& falha) {
        EXPECT_EQ(falha.Texto(), std::string("Não foi possível criar o arquivo \""_cp) +
                                     (pasta / "nao-existe" / "erros.csv").string() +
                                     std::string("\": arquivo ou pasta não encontrado"_cp));
    }
    // The failed write creates neither the file nor the folder missing above it.
    EXPECT_TRUE(pasta.Conteudo().empty());
}

}  // namespace
}  // namespace quenvara
