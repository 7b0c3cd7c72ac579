// Loading a record file: what reaches the tables, what the user is told and asked, line ends,
// and files that are missing, unreadable or large.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "apoio/ApoioFalhas.h"
#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "base/CodigosErro.h"
#include "base/Falha.h"
#include "base/Texto.h"
#include "validation/CarregarArquivo.h"
#include "validation/LotesLinhas.h"
#include "validation/PercentualCarga.h"

namespace quenvara {
namespace {

using teste::LinhaRegistro;

const std::string kPergunta = std::string("Erro na importação"_cp);
// The tests compare this text byte for byte with what the load sends, so the bare carriage return
// in it must stay as it is.
const std::string kCancelada =
    std::string("Importação Cancelada!\rFaça a correção do arquivo e tente novamete."_cp);

// Rebuilds the whole question expected for a short line. LinhasPerguntadas relies on its opening
// words taking exactly 8 characters before the number.
std::string TextoLinhaCurta(int linha) {
    return "A linha " + std::to_string(linha) +
           std::string(
               " do arquivo CSV não possui \r todas as colunas e será ignorada.\r\r"
               "Deseja continuar a verificação?"_cp);
}

// One load of a file written by the test, with the shop's lists.
struct Carga {
    // Holds the file that Executa writes. A second Carga may load that same file, as long as this
    // one is still alive.
    teste::PastaTemporaria pasta;
    teste::DadosCarga dados;
    // Answers come from respostas; a test that leaves it empty gets a Yes to its questions, so
    // short lines are skipped and the load goes on.
    teste::InteracaoRoteirizada interacao;
    ResultadoCarga resultado;

    // The lists must be filled before the first load, because the checks look up brands and
    // countries in them.
    Carga() { teste::DefineListasPadrao(dados.Listas); }

    // Writes the bytes as given, so a test decides on line ends, control codes and a missing final
    // line end itself.
    void Executa(std::string_view conteudo) {
        const auto caminho = pasta / "vendas.csv";
        teste::EscreveArquivo(caminho, conteudo);
        ExecutaArquivo(caminho);
    }
    void ExecutaArquivo(const std::filesystem::path& caminho, const OpcoesCarga& opcoes = {}) {
        // The size has to be set before Carrega, which measures the gauge against it. A missing
        // file or a folder gives 0 here, so those cases can go through this method too.
        dados.TamanhoArquivo = TamanhoDoArquivo(caminho);
        resultado = dados.Carrega(caminho, interacao, opcoes);
    }

    std::string Celula(int coluna, std::int64_t registro) const {
        return std::string(dados.Registros.Celula(coluna, registro));
    }
    // The error rows as "record:code".
    std::vector<std::string> Erros() const {
        // A row for record 2 with code 3 becomes "2:3". The rows are taken in table order, so
        // comparing the result also checks the order in which the errors were written.
        std::vector<std::string> erros;
        for (std::int64_t l = 1; l <= dados.Erros.QtdErros(); ++l) {
            erros.push_back(dados.Erros.Celula(0, l) + ":" + dados.Erros.Celula(2, l));
        }
        return erros;
    }
    // Gets the line numbers out of the recorded questions and, on the way, checks the caption and
    // full text of each one. A test that calls this therefore checks the wording as well.
    std::vector<int> LinhasPerguntadas() const {
        std::vector<int> linhas;
        for (const auto& pergunta : interacao.perguntas) {
            EXPECT_EQ(pergunta.legenda, kPergunta);
            // The number starts at position 8 and ends at the next blank: in "A linha 12 do" that
            // blank is at 10, so 10 - 8 = 2 characters are taken, giving "12".
            const std::string numero = pergunta.texto.substr(8, pergunta.texto.find(' ', 8) - 8);
            EXPECT_EQ(pergunta.texto, TextoLinhaCurta(std::stoi(numero)));
            linhas.push_back(std::stoi(numero));
        }
        return linhas;
    }
};

TEST(CarregarArquivo, LoadsTheExampleFile) {
    Carga carga;
    carga.ExecutaArquivo(teste::Fixture("validacao/vendas_exemplo.csv"));

    // Line 3 lacks its CNPJ field and is skipped on Yes.
    EXPECT_EQ(carga.LinhasPerguntadas(), std::vector<int>{3});
    EXPECT_EQ(carga.resultado.linhasCurtas, std::vector<std::int64_t>{3});
    EXPECT_EQ(carga.resultado.situacao, SituacaoCarga::Carregado);
    EXPECT_FALSE(carga.resultado.interrompido);
    // The count in the data and the number of rows in the table are separate values: a load that
    // does not keep the records still counts them.
    ASSERT_EQ(carga.dados.QtdRegistros, 3);
    EXPECT_EQ(carga.dados.Registros.QtdRegistros(), 3);

    // Record 1: trimmed, dates normalised, accents kept, passes everything.
    EXPECT_EQ(carga.Celula(0, 1), "1");
    EXPECT_EQ(carga.Celula(kColunaDataNota, 1), "05/03/2008");
    EXPECT_EQ(carga.Celula(kColunaRazaoSocial, 1), "JOÃO DA SILVA"_cp);
    EXPECT_EQ(carga.Celula(kColunaPais, 1), "Brasil");
    EXPECT_EQ(carga.Celula(kColunaStatus, 1), kStatusSim);

    // Record 2: five faults in check order; the apostrophe of the last field became a quote.
    EXPECT_EQ(carga.Celula(kColunaStatus, 2), kStatusNao);
    EXPECT_EQ(carga.Celula(kColunaNomeCliente, 2), "MARIA D\"AVILA");
    EXPECT_EQ(carga.Celula(kColunaDataNota, 2), "01/02/2003");
    // This date keeps the form it had in the file, unlike the note date above, which was padded.
    // That is what the third error row, with code 7, complains about.
    EXPECT_EQ(carga.Celula(kColunaDataGeracao, 2), "1/2/2003");

    // Record 3 (line 4): a German buyer, mapped, CNPJ not examined.
    EXPECT_EQ(carga.Celula(0, 3), "3");
    EXPECT_EQ(carga.Celula(kColunaPais, 3), "ALEMANHA");
    EXPECT_EQ(carga.Celula(kColunaNomeCliente, 3), "HANS MÜLLER"_cp);
    EXPECT_EQ(carga.Celula(kColunaStatus, 3), kStatusSim);

    EXPECT_EQ(carga.Erros(), (std::vector<std::string>{"2:28", "2:2", "2:7", "2:3", "2:4"}));
    EXPECT_EQ(carga.dados.TotalErros, 5);
    EXPECT_EQ(carga.dados.Erros.Celula(1, 3),
              "A Data '1/2/2003' não está no Formato dd/mm/yyyy."_cp);
    EXPECT_EQ(carga.dados.NomeArquivoGerado, "TORVANEXA_01_02_2003.vld");

    EXPECT_EQ(carga.interacao.inicios, 1);
    // The start and the end of the gauge come once each, even with a question asked in between.
    EXPECT_EQ(carga.interacao.fins, 1);
    EXPECT_EQ(carga.interacao.rotulo, "Validando Arquivo...");
    EXPECT_TRUE(carga.interacao.mensagens.empty());
    EXPECT_EQ(carga.interacao.percentuais.back(), 100);
    // The last count given is that of the records, 3, and not that of the four lines read.
    EXPECT_EQ(carga.interacao.ultimaQtd, 3);
}

TEST(CarregarArquivo, ShapesTheCells) {
    Carga carga;
    // Has 26 + 10 + 26 = 62 characters, 12 more than the 50 its column keeps.
    const std::string longo = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The first line has 30 fields. Those after the 24th are dropped without a question, so having
    // too many fields is no fault, while having too few is.
    carga.Executa(LinhaRegistro({{3, "  TAURUS-EXTRA-LONGO  "},
                                 {11, "\t1/2/03 "},
                                 {19, " Deutschland "},
                                 {24, longo}}) +
                  ";25;26;27;28;29;30\n" + LinhaRegistro({{11, "1/2/96"}, {2, "12"}}));
    ASSERT_EQ(carga.dados.QtdRegistros, 2);
    EXPECT_EQ(carga.Celula(kColunaMarca, 1), "TAURUS-EXTRA-LO");  // 15 characters
    // The tab and the blank are trimmed, day and month are padded to two digits, and the year 03
    // is taken as 2003. In the second record 96 becomes 1996, so the century depends on the two
    // digits.
    EXPECT_EQ(carga.Celula(kColunaDataNota, 1), "01/02/2003");
    // The country is found under another name and stored under the name used in the list.
    EXPECT_EQ(carga.Celula(kColunaPais, 1), "ALEMANHA");
    EXPECT_EQ(carga.Celula(kColunaNomeCliente, 1), longo.substr(0, 50));
    EXPECT_EQ(carga.Celula(kColunaStatus, 1), kStatusNao);  // the brand only
    EXPECT_EQ(carga.Erros(), std::vector<std::string>{"1:3"});
    EXPECT_EQ(carga.Celula(kColunaDataNota, 2), "01/02/1996");
    // This column is one character wide, so "12" loses its second digit without any error row.
    EXPECT_EQ(carga.Celula(kColunaCodFab, 2), "1");
    EXPECT_TRUE(carga.interacao.perguntas.empty());
}

TEST(CarregarArquivo, ACutCanLeaveBlanksThatTheChecksSee) {
    Carga carga;
    // The country is cut to 30 characters inside its blanks: the cell is trimmed, but the
    // checks get the value as cut, so "BRASIL" plus blanks is no buyer in Brazil.
    const std::string brasil = "BRASIL" + std::string(24, ' ') + "X";
    const std::string atlantida = "ATLANTIDA" + std::string(21, ' ') + "Y";
    carga.Executa(LinhaRegistro({{19, brasil}, {9, "123"}}) + "\n" +
                  LinhaRegistro({{19, atlantida}}));
    EXPECT_EQ(carga.Celula(kColunaPais, 1), "BRASIL");
    EXPECT_EQ(carga.Celula(kColunaPais, 2), "ATLANTIDA");
    // Record 1 has no row although its field 9 is "123", a value that gives code 28 when the buyer
    // is in Brazil. Its absence shows that the country was compared with its blanks.
    EXPECT_EQ(carga.Erros(), std::vector<std::string>{"2:1"});
    // The message carries the 21 blanks left by the cut, while the cell read above has none.
    EXPECT_EQ(carga.dados.Erros.Celula(1, 1),
              std::string("O país 'ATLANTIDA"_cp) + std::string(21, ' ') +
                  std::string("' não foi encontrado na listagem"_cp));
}

TEST(CarregarArquivo, WritesTheErrorRowsOfARecordInCheckOrder) {
    Carga carga;
    // Blank fields are written as a tab: an empty field would vanish from the line.
    const std::string b = "\t";
    // Record 1 breaks many rules at once, and record 2 has an unknown country. Record 3 differs
    // from a valid line in field 9 and in the small letters of its country, which still counts as
    // Brazil and so leads to code 28.
    carga.Executa(LinhaRegistro({{1, b},
                                 {2, b},
                                 {3, "taurus"},
                                 {4, b},
                                 {5, "X"},
                                 {6, b},
                                 {7, b},
                                 {8, b},
                                 {9, b},
                                 {10, b},
                                 {11, b},
                                 {12, b},
                                 {13, b},
                                 {15, b},
                                 {16, b},
                                 {19, "brasil"},
                                 {21, "1/2/2003"}}) +
                  "\r\n" + LinhaRegistro({{19, "BRAZIL"}, {9, "123"}, {16, "XX"}}) + "\r\n" +
                  LinhaRegistro({{19, "brasil"}, {9, "123"}}));
    // Record 1 gives 18 rows, record 2 gives two and record 3 one, 21 in all. The codes do not
    // rise within a record, because the rows follow the order of the checks; moving a check
    // changes this list.
    EXPECT_EQ(carga.Erros(),
              (std::vector<std::string>{"1:27", "1:28", "1:8",  "1:2",  "1:7",  "1:26", "1:3",
                                        "1:12", "1:5",  "1:14", "1:15", "1:16", "1:17", "1:18",
                                        "1:19", "1:20", "1:21", "1:23", "2:1",  "2:2",  "3:28"}));
    EXPECT_EQ(carga.dados.TotalErros, 21);
    EXPECT_EQ(carga.dados.Erros.QtdErros(), 21);
}

TEST(CarregarArquivo, ReplacesApostrophesAfterTheChecks) {
    Carga carga;
    // A quoted ";" does not split, and the marks stay in the cell, as double quotes.
    carga.Executa(LinhaRegistro({{3, "'TAU;RUS'"}, {12, "\"X;Y\""}, {24, "D'AVILA"}}));
    ASSERT_EQ(carga.dados.QtdRegistros, 1);
    // The single quotes were turned into double ones only for the stored cell; the search for the
    // brand ran on the value with its single quotes.
    EXPECT_EQ(carga.Celula(kColunaMarca, 1), "\"TAU;RUS\"");
    EXPECT_EQ(carga.Celula(kColunaRazaoSocial, 1), "\"X;Y\"");
    // Here the unmatched apostrophe does no harm, since no field comes after the last one for it
    // to swallow.
    EXPECT_EQ(carga.Celula(kColunaNomeCliente, 1), "D\"AVILA");
    // The message quotes the value as the check saw it.
    EXPECT_EQ(carga.dados.Erros.Celula(1, 1),
              "A Marca ''TAU;RUS'' não foi encontrada na listagem"_cp);
    // A single apostrophe before the last field swallows the rest of the line.
    Carga outra;
    // The mark in field 12 is not closed, so fields 12 to 24 become one. The line then has 11 + 1
    // = 12 fields and counts as short.
    outra.Executa(LinhaRegistro({{12, "D'AVILA"}}));
    EXPECT_EQ(outra.dados.QtdRegistros, 0);
    EXPECT_EQ(outra.LinhasPerguntadas(), std::vector<int>{1});
}

TEST(CarregarArquivo, YesSkipsEachShortLineNamingItsNumber) {
    Carga carga;
    const std::string r = LinhaRegistro();
    // Of the seven lines, the second has two fields, because the empty one between the separators
    // vanishes, and the sixth has one. The other five become records 1 to 5.
    carga.Executa(r + "\n" + "a;;b\n" + r + "\n" + r + "\n" + r + "\n" + "x\n" + r);
    EXPECT_EQ(carga.LinhasPerguntadas(), (std::vector<int>{2, 6}));
    EXPECT_EQ(carga.dados.QtdRegistros, 5);
    EXPECT_EQ(carga.Celula(0, 5), "5");
    EXPECT_EQ(carga.resultado.linhasCurtas, (std::vector<std::int64_t>{2, 6}));
}

TEST(CarregarArquivo, YesForLineThreeOfFiveGivesFourRecords) {
    Carga carga;
    const std::string r = LinhaRegistro();
    // An empty field yields no field at all, so this line has 23 fields instead of 24 and is asked
    // about.
    carga.Executa(r + "\n" + r + "\n" + LinhaRegistro({{9, ""}}) + "\n" + r + "\n" +
                  LinhaRegistro({{21, "31/12/2009"}}) + "\n");
    EXPECT_EQ(carga.LinhasPerguntadas(), std::vector<int>{3});
    ASSERT_EQ(carga.dados.QtdRegistros, 4);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(carga.Celula(0, r), std::to_string(r));
    // The name takes its date from field 21 of the last record, with the slashes turned into
    // underscores.
    EXPECT_EQ(carga.dados.NomeArquivoGerado, "TORVANEXA_31_12_2009.vld");
}

TEST(CarregarArquivo, NoStopsAndKeepsWhatWasRead) {
    Carga carga;
    // Only one answer is needed: the No ends the load, so no second question can come.
    carga.interacao.respostas = {false};
    const std::string r = LinhaRegistro();
    carga.Executa(LinhaRegistro({{21, "01/01/2001"}}) + "\n" + LinhaRegistro({{3, "RUGER"}}) +
                  "\n" + "curta\n" + r + "\n" + r + "\n");
    EXPECT_EQ(carga.LinhasPerguntadas(), std::vector<int>{3});
    EXPECT_EQ(carga.interacao.mensagens, std::vector<std::string>{kCancelada});
    EXPECT_EQ(carga.dados.QtdRegistros, 2);
    // The error of record 2 stays, because stopping drops neither the records nor the error rows
    // gathered before the short line.
    EXPECT_EQ(carga.Erros(), std::vector<std::string>{"2:3"});
    // The date is that of record 2, the last one kept, and not the 01/01/2001 of record 1. The two
    // valid lines after the stop have no part in it.
    EXPECT_EQ(carga.dados.NomeArquivoGerado, "TORVANEXA_15_03_2008.vld");
    // A stop by the user still counts as a loaded file; only interrompido tells it from a complete
    // load.
    EXPECT_EQ(carga.resultado.situacao, SituacaoCarga::Carregado);
    EXPECT_TRUE(carga.resultado.interrompido);
    EXPECT_EQ(carga.resultado.linhasCurtas, std::vector<std::int64_t>{3});
    EXPECT_EQ(carga.interacao.fins, 1);
}

// The command line's text report loads without keeping the records: all it shows must come out
// as from a load that keeps them.
TEST(CarregarArquivo, WithoutKeepingTheRecordsEverythingElseIsTheSame) {
    // Four records and one short line. Among them are an unknown brand, an apostrophe to be
    // replaced and a blank field, so that error rows, a question and a file name all come up for
    // comparison.
    const std::string conteudo = LinhaRegistro() + "\n" +
                                 LinhaRegistro({{3, "RUGER"}, {24, "D'AVILA"}}) + "\n" + "curta\n" +
                                 LinhaRegistro({{16, "\t"}, {19, "USA"}}) + "\n" +
                                 LinhaRegistro({{21, "02/02/2002"}}) + "\n";
    Carga guardando;
    guardando.Executa(conteudo);
    Carga sem;
    // Loads the very file the first Carga wrote, so any difference can come only from the option.
    sem.ExecutaArquivo(guardando.pasta / "vendas.csv", OpcoesCarga{.guardaRegistros = false});

    EXPECT_EQ(guardando.dados.Registros.QtdRegistros(), 4);
    // No row is stored, yet the next line expects the same count of records as in the other load.
    EXPECT_EQ(sem.dados.Registros.QtdRegistros(), 0);
    EXPECT_EQ(sem.dados.QtdRegistros, guardando.dados.QtdRegistros);
    EXPECT_EQ(sem.dados.TotalErros, guardando.dados.TotalErros);
    ASSERT_EQ(sem.dados.Erros.QtdErros(), guardando.dados.Erros.QtdErros());
    for (std::int64_t l = 1; l <= sem.dados.Erros.QtdErros(); ++l) {
        for (int coluna = 0; coluna < kColunasErro; ++coluna)
            EXPECT_EQ(sem.dados.Erros.Celula(coluna, l), guardando.dados.Erros.Celula(coluna, l));
    }
    EXPECT_EQ(sem.dados.NomeArquivoGerado, "TORVANEXA_02_02_2002.vld");
    EXPECT_EQ(sem.resultado.linhasCurtas, guardando.resultado.linhasCurtas);
    EXPECT_EQ(sem.LinhasPerguntadas(), guardando.LinhasPerguntadas());
    // Without this, two loads that found no error would pass the comparison above without having
    // compared anything.
    EXPECT_GT(sem.dados.TotalErros, 0);
}

TEST(CarregarArquivo, NoOnTheFirstLineNamesTheFileWithoutADate) {
    Carga carga;
    carga.interacao.respostas = {false};
    // A name from an earlier load must not survive: once the file has been opened the name is made
    // anew, even when no record was read.
    carga.dados.NomeArquivoGerado = "TORVANEXA_01_01_2001.vld";
    carga.Executa("\n" + LinhaRegistro());
    EXPECT_EQ(carga.dados.QtdRegistros, 0);
    // With no record there is no date, so nothing stands between the underscore and the extension.
    EXPECT_EQ(carga.dados.NomeArquivoGerado, "TORVANEXA_.vld");
}

struct CasoFimDeLinha {
    std::string nome;
    std::string conteudo;  // R stands for a valid record line, @ for a byte 0
    std::int64_t registros;
    // The numbers of the lines asked about, in order; left empty when no question is expected.
    std::vector<int> perguntas;
};

// GoogleTest finds this function by the type of its argument and shows the name of the case
// instead of its raw bytes.
void PrintTo(const CasoFimDeLinha& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class FinsDeLinha : public ::testing::TestWithParam<CasoFimDeLinha> {};

TEST_P(FinsDeLinha, SplitTheFileIntoLines) {
    std::string conteudo;
    // The letters R and @ are replaced wherever they occur, so the text of a case cannot contain
    // them for their own sake.
    for (char c : GetParam().conteudo) {
        if (c == 'R') {
            conteudo += LinhaRegistro();
        } else if (c == '@') {
            // A real code 0 in the literal would end the string when it is made from a character
            // pointer, hence the placeholder.
            conteudo += '\0';
        } else {
            conteudo += c;
        }
    }
    Carga carga;
    carga.Executa(conteudo);
    EXPECT_EQ(carga.dados.QtdRegistros, GetParam().registros);
    EXPECT_EQ(carga.LinhasPerguntadas(), GetParam().perguntas);
    // A valid record stays valid: no stray byte reached a cell.
    EXPECT_EQ(carga.dados.TotalErros, 0);
}

// A line end closes a line and does not open another: "R\nR\n" has two lines, and a further "\n"
// adds an empty third one that is asked about. In "R\rR\n" the two records run together into 24 +
// 23 = 47 fields, of which the first 24 make the one record.
INSTANTIATE_TEST_SUITE_P(
    Arquivos, FinsDeLinha,
    ::testing::Values(
        CasoFimDeLinha{"CrLf", "R\r\nR\r\n", 2, {}}, CasoFimDeLinha{"Lf", "R\nR\n", 2, {}},
        CasoFimDeLinha{"NoFinalLineEnd", "R\nR", 2, {}},
        CasoFimDeLinha{"EmptyLastLineAsks", "R\nR\n\n", 2, {3}},
        CasoFimDeLinha{"EmptyLastLineCrLfAsks", "R\r\n\r\n", 1, {2}},
        CasoFimDeLinha{"LoneLineEndAsks", "\n", 0, {1}}, CasoFimDeLinha{"EmptyFile", "", 0, {}},
        // A carriage return without a line feed is dropped and the line goes on.
        CasoFimDeLinha{"LoneCrIsDropped", "R\rR\n", 1, {}},
        CasoFimDeLinha{"CrCrLf", "R\r\r\nR", 2, {}}, CasoFimDeLinha{"CrAtTheEnd", "R\r", 1, {}},
        // Code 26 where a line would begin ends the file.
        CasoFimDeLinha{"Code26EndsTheFile", "R\n\x1A\nR\n", 1, {}},
        CasoFimDeLinha{"Code26AtTheStart", "\x1AR\n", 0, {}},
        // Code 0 ends the line for the splitting.
        CasoFimDeLinha{"Code0CutsTheLine", "R\n01;1;GLOCK@;PISTOLA\nR", 2, {2}}));

TEST(CarregarArquivo, ALoneCrJoinsTheTextAroundIt) {
    Carga carga;
    // The second literal is split after \x1A because a hexadecimal escape takes in each hex digit
    // that follows, and the next letter, A, is one.
    carga.Executa(LinhaRegistro({{3, "TAU\rRUS"},
                                 {24,
                                  "JO\x1A"
                                  "AO"}}));
    ASSERT_EQ(carga.dados.QtdRegistros, 1);
    EXPECT_EQ(carga.Celula(kColunaMarca, 1), "TAURUS");
    EXPECT_EQ(carga.Celula(kColunaNomeCliente, 1),
              "JO\x1A"
              "AO");  // 26 inside a line stays
    EXPECT_EQ(carga.dados.TotalErros, 0);
}

TEST(CarregarArquivo, AHeaderLineIsARecordLikeAnyOther) {
    Carga carga;
    std::string cabecalho;
    // Builds a line from the column names, one for each field, so it has enough fields to pass as
    // a record and no question is asked.
    for (int c = kPrimeiroCampo; c <= kUltimoCampo; ++c) {
        if (c > kPrimeiroCampo) cabecalho += ';';
        cabecalho += kCabecalhoRegistro[static_cast<std::size_t>(c)];
    }
    carga.Executa(cabecalho + "\r\n" + LinhaRegistro());
    // The header is record 1 and the real record comes second. Its names are checked like values,
    // which is why record 1 is at fault.
    ASSERT_EQ(carga.dados.QtdRegistros, 2);
    EXPECT_EQ(carga.Celula(kColunaMarca, 1), "MARCA_ARMA");
    EXPECT_EQ(carga.Celula(kColunaStatus, 1), kStatusNao);
    EXPECT_EQ(carga.Celula(kColunaStatus, 2), kStatusSim);
}

TEST(CarregarArquivo, LongLinesAndSmallBlocksMakeNoDifference) {
    // Lines longer than a batch are read by pieces of the read block: with the usual block the
    // line is longer than the block too, with small ones it spans thousands of them, and its
    // line end falls anywhere in one. Each cell keeps the width of its column.
    struct Caso {
        std::size_t bloco;
        std::size_t campo;  // the long field's size
    };
    // 3u << 20 is 3145728 bytes and 600u << 10 is 614400. With a block of 1 each byte arrives
    // alone, so the two bytes of a line end are split between blocks as well.
    for (const Caso& caso : {Caso{LeitorLinhas::kTamanhoBloco, 3u << 20}, Caso{4093, 600u << 10},
                             Caso{7, 600u << 10}, Caso{1, 600u << 10}}) {
        SCOPED_TRACE("block " + std::to_string(caso.bloco));
        // Guards the premise of the test: a field that fitted into a batch would be read the
        // ordinary way, and the test would pass without reaching the code it is meant for.
        ASSERT_GT(caso.campo, LoteLinhas::kCapacidadeTexto);
        Carga carga;
        const std::string enorme(caso.campo, 'N');
        teste::EscreveArquivo(carga.pasta / "vendas.csv", LinhaRegistro({{24, enorme}}) + "\r\n" +
                                                              LinhaRegistro({{12, enorme}}) +
                                                              ";mais;campos;" + enorme + "\r\n" +
                                                              LinhaRegistro());
        OpcoesCarga opcoes;
        opcoes.tamanhoBlocoLeitura = caso.bloco;
        carga.ExecutaArquivo(carga.pasta / "vendas.csv", opcoes);
        ASSERT_EQ(carga.dados.QtdRegistros, 3);
        EXPECT_EQ(carga.Celula(kColunaNomeCliente, 1), enorme.substr(0, 50));
        EXPECT_EQ(carga.Celula(kColunaRazaoSocial, 2), enorme.substr(0, 50));
        // Field 24 comes after the huge field and before the extra ones, so reading it right shows
        // that the count of fields survived the long stretch.
        EXPECT_EQ(carga.Celula(kColunaNomeCliente, 2), "JOAO");
        EXPECT_EQ(carga.Celula(0, 3), "3");
        EXPECT_EQ(carga.Celula(kColunaNomeCliente, 3), "JOAO");
        EXPECT_EQ(carga.dados.TotalErros, 0);
        EXPECT_TRUE(carga.interacao.perguntas.empty());
    }
}

TEST(CarregarArquivo, MissingFileIsReportedAndTheCallerGoesOn) {
    Carga carga;
    carga.dados.NomeArquivoGerado = "TORVANEXA_01_01_2001.vld";
    carga.ExecutaArquivo(carga.pasta / "nada.csv");
    EXPECT_EQ(carga.resultado.situacao, SituacaoCarga::Inexistente);
    EXPECT_EQ(carga.interacao.mensagens, std::vector<std::string>{"Arquivo inexistente."});
    // The gauge was not started, yet its end is called once. An implementation of the interaction
    // must therefore accept an end without a start.
    EXPECT_EQ(carga.interacao.inicios, 0);
    EXPECT_EQ(carga.interacao.fins, 1);
    // A file that is not there leaves the earlier name alone, unlike a load stopped at its first
    // line.
    EXPECT_EQ(carga.dados.NomeArquivoGerado, "TORVANEXA_01_01_2001.vld");
}

TEST(CarregarArquivo, FindsTheFileWithItsLetterCaseIgnored) {
    Carga carga;
    teste::EscreveArquivo(carga.pasta / "Vendas.CSV", LinhaRegistro());
    carga.ExecutaArquivo(carga.pasta / "vendas.csv");
    EXPECT_EQ(carga.resultado.situacao, SituacaoCarga::Carregado);
    EXPECT_EQ(carga.dados.QtdRegistros, 1);
    // The size is looked up without regard to letter case too; otherwise the file would load with
    // a gauge stuck at 0.
    EXPECT_GT(carga.dados.TamanhoArquivo, 0);
}

TEST(CarregarArquivo, AFolderIsNoFile) {
    Carga carga;
    carga.dados.NomeArquivoGerado = "TORVANEXA_01_01_2001.vld";
    std::filesystem::create_directory(carga.pasta / "pasta.csv");
    carga.ExecutaArquivo(carga.pasta / "pasta.csv");
    EXPECT_EQ(carga.resultado.situacao, SituacaoCarga::Inexistente);
    EXPECT_EQ(carga.interacao.mensagens, std::vector<std::string>{"Arquivo inexistente."});
    EXPECT_EQ(carga.interacao.inicios, 0);
    EXPECT_EQ(carga.interacao.fins, 1);
    // The folder exists, but it is treated in the same way as a missing file, down to the name
    // that is kept.
    EXPECT_EQ(carga.dados.NomeArquivoGerado, "TORVANEXA_01_01_2001.vld");
}

TEST(CarregarArquivo, AnUnreadableFileCannotBeOpened) {
#ifdef _WIN32
    GTEST_SKIP() << "permissions do not keep the owner from reading";
#else
    Carga carga;
    carga.dados.NomeArquivoGerado = "TORVANEXA_01_01_2001.vld";
    const auto caminho = carga.pasta / "fechado.csv";
    teste::EscreveArquivo(caminho, LinhaRegistro());
    // Root reads every file: the loads run as another user, who reads the file until its
    // permissions are taken away (so the folder does not keep them from it).
    Carga legivel;
    {
        // Acting as the other user ends with this block, which matters for the next step: only the
        // owner of the file or root may change its permissions.
        teste::ComoOutroUsuario outro;
        // Still being root at this point means the change of user did not work, and root would
        // read the file whatever its permissions.
        if (::geteuid() == 0) GTEST_SKIP() << "cannot act as another user";
        legivel.ExecutaArquivo(caminho);
    }
    // Shows that the other user can reach and read the file, so the failure below can be put down
    // to the permissions alone.
    ASSERT_EQ(legivel.resultado.situacao, SituacaoCarga::Carregado);
    ASSERT_EQ(legivel.dados.QtdRegistros, 1);

    std::filesystem::permissions(caminho, std::filesystem::perms::none);
    {
        teste::ComoOutroUsuario outro;
        carga.ExecutaArquivo(caminho);
    }
    // The gauge had already been started when opening failed, so start and end are both expected
    // once, in contrast to a missing file.
    EXPECT_EQ(carga.resultado.situacao, SituacaoCarga::NaoAberto);
    EXPECT_EQ(carga.interacao.mensagens,
              std::vector<std::string>{
                  std::string("O arquivo .CSV está aberto. Feche-o e tente novamente!"_cp)});
    EXPECT_EQ(carga.interacao.inicios, 1);
    EXPECT_EQ(carga.interacao.fins, 1);
    EXPECT_EQ(carga.dados.QtdRegistros, 0);
    EXPECT_EQ(carga.dados.NomeArquivoGerado, "TORVANEXA_01_01_2001.vld");
#endif
}

TEST(CarregarArquivo, AReadFailureHidesTheGaugeAndNamesTheFile) {
    // Reading this file from its start fails on Linux (the address 0 is not mapped).
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no /proc/self/mem and no file whose reading fails at will";
#endif
    const std::filesystem::path memoria = "/proc/self/mem";
    if (!std::filesystem::exists(memoria)) GTEST_SKIP() << "no /proc";
    teste::DadosCarga dados;
    teste::InteracaoRoteirizada interacao;
    try {
        // No lists and no size are set, because the reading fails before any line could be
        // checked.
        dados.Carrega(memoria, interacao);
        // Reached only if Carrega returns normally, which would otherwise let the test pass
        // without a failure.
        FAIL() << "no failure raised";
    } catch (const Falha& falha) {
        EXPECT_NE(falha.Texto().find("/proc/self/mem"), std::string::npos) << falha.Texto();
    }
    EXPECT_EQ(interacao.inicios, 1);
    // The end of the gauge must come even when an exception leaves the load, or the user would be
    // left with a gauge that stands still.
    EXPECT_EQ(interacao.fins, 1);
    // The failure goes to the caller as an exception; the load itself shows no message about it.
    EXPECT_TRUE(interacao.mensagens.empty());
}

// Counts every progress call, not only the changes.
struct InteracaoContada : teste::InteracaoRoteirizada {
    int chamadas = 0;
    std::vector<std::int64_t> qtds;
    // Checks that the percentage stays within 0 to 100 and does not go back. The comparison must
    // come before the base call, which records the new percentage and would leave the value
    // compared with itself.
    void ProgressoCarga(int percentual, std::int64_t qtd) override {
        ++chamadas;
        EXPECT_GE(percentual, 0);
        EXPECT_LE(percentual, 100);
        if (!percentuais.empty()) {
            EXPECT_GE(percentual, percentuais.back());
        }
        qtds.push_back(qtd);
        InteracaoRoteirizada::ProgressoCarga(percentual, qtd);
    }
};

TEST(CarregarArquivo, TheGaugeFollowsTheBytesReadAndTheCountMoves) {
    teste::PastaTemporaria pasta;
    std::string conteudo;
    // Large enough to tell progress by steps from progress by line: the limit below is 100 + 20000
    // / 4096 + 1 = 105 calls.
    const int kLinhas = 20000;
    for (int i = 0; i < kLinhas; ++i)
        conteudo += LinhaRegistro() + "\r\n";
    const auto caminho = pasta / "muitas.csv";
    teste::EscreveArquivo(caminho, conteudo);

    teste::DadosCarga dados;
    teste::DefineListasPadrao(dados.Listas);
    InteracaoContada interacao;
    dados.TamanhoArquivo = TamanhoDoArquivo(caminho);
    ASSERT_EQ(dados.TamanhoArquivo, static_cast<std::int64_t>(conteudo.size()));
    dados.Carrega(caminho, interacao);
    EXPECT_EQ(dados.QtdRegistros, kLinhas);
    EXPECT_EQ(interacao.percentuais.size(), 100u);  // 1 to 100, each once
    EXPECT_EQ(interacao.percentuais.front(), 1);
    EXPECT_EQ(interacao.percentuais.back(), 100);
    // Not once per line, but the count moves while the percentage stays.
    EXPECT_LE(interacao.chamadas, 100 + kLinhas / 4096 + 1);
    // The last call must carry the full count, even though the final records do not fill a step of
    // their own.
    EXPECT_EQ(interacao.qtds.back(), kLinhas);

    // A size of 0 leaves the gauge at 0.
    dados.TamanhoArquivo = 0;
    InteracaoContada semTamanho;
    // The same data object is loaded a second time. The final count is again 20000 and not 40000,
    // so a load starts its count afresh.
    dados.Carrega(caminho, semTamanho);
    EXPECT_EQ(semTamanho.percentuais, std::vector<int>{0});
    EXPECT_EQ(semTamanho.ultimaQtd, kLinhas);
}

TEST(TamanhoDoArquivo, GivesTheSizeOrZero) {
    teste::PastaTemporaria pasta;
    teste::EscreveArquivo(pasta / "Sete.csv", "1234567");
    EXPECT_EQ(TamanhoDoArquivo(pasta / "Sete.csv"), 7);
    EXPECT_EQ(TamanhoDoArquivo(pasta / "SETE.CSV"), 7);
    EXPECT_EQ(TamanhoDoArquivo(pasta / "oito.csv"), 0);
    // A folder has no size of its own here and gives 0, as a missing file does.
    EXPECT_EQ(TamanhoDoArquivo(pasta.Caminho()), 0);
}

// Heavy (a file of over 2 GiB, sparse where the file system allows): see tests/CMakeLists.txt.
TEST(CarregarArquivoPesado, AFileOver2GiBLoadsWithACorrectGauge) {
    teste::PastaTemporaria pasta;
    const auto caminho = pasta / "grande.csv";
    const std::string primeira = LinhaRegistro({{21, "01/01/2001"}}) + "\r\n";
    // The leading line end closes the line of zeros, so that the record after it begins a line of
    // its own, the third.
    const std::string ultima = "\r\n" + LinhaRegistro({{21, "02/02/2002"}}) + "\r\n";
    // 2147483648 + 4096 bytes, more than a signed 32-bit number can hold, so a size or position
    // kept in one would go wrong.
    const std::int64_t buraco = (std::int64_t{1} << 31) + 4096;
    {
        // A sparse file: a record, a hole of zeros longer than 2 GiB, a record.
        std::ofstream arquivo(caminho, std::ios::binary);
        arquivo.write(primeira.data(), static_cast<std::streamsize>(primeira.size()));
        // Moving beyond the end before writing leaves a gap that reads as zeros and takes up
        // little disk space where sparse files are supported.
        arquivo.seekp(static_cast<std::streamoff>(primeira.size() + buraco));
        arquivo.write(ultima.data(), static_cast<std::streamsize>(ultima.size()));
        if (!arquivo) GTEST_SKIP() << "no room for a sparse file";
    }
    const std::int64_t tamanho =
        static_cast<std::int64_t>(primeira.size() + ultima.size()) + buraco;
    teste::DadosCarga dados;
    teste::DefineListasPadrao(dados.Listas);
    dados.TamanhoArquivo = TamanhoDoArquivo(caminho);
    ASSERT_EQ(dados.TamanhoArquivo, tamanho);
    InteracaoContada interacao;
    const ResultadoCarga resultado = dados.Carrega(caminho, interacao);
    // The zeros form one line with no field (code 0 ends it), which is asked about.
    EXPECT_EQ(resultado.linhasCurtas, std::vector<std::int64_t>{2});
    EXPECT_EQ(dados.QtdRegistros, 2);
    EXPECT_EQ(dados.NomeArquivoGerado, "TORVANEXA_02_02_2002.vld");
    EXPECT_EQ(interacao.percentuais.back(), 100);
}

TEST(PercentualCarga, TheBytesOfAPercentageAreTheFewestThatGiveIt) {
    // The last size is the largest that can be multiplied by 100 without overflowing 64 bits. The
    // small ones, such as 1 and 7, make several percentages share the same number of bytes.
    for (const std::int64_t tamanho :
         {std::int64_t{1}, std::int64_t{7}, std::int64_t{99}, std::int64_t{100}, std::int64_t{101},
          std::int64_t{4095}, std::int64_t{123457}, (std::int64_t{1} << 31) + 4097,
          std::int64_t{1000000000003}, std::numeric_limits<std::int64_t>::max() / 100}) {
        for (int percentual = 1; percentual <= 100; ++percentual) {
            const std::int64_t bytes = BytesDoPercentual(percentual, tamanho);
            EXPECT_GE(PercentualCarga(bytes, tamanho), percentual) << tamanho << " " << percentual;
            // One byte less must not be enough. With a size of 7, for instance, 50 percent takes 4
            // bytes, since 3 of 7 is still below 43 percent.
            EXPECT_LT(PercentualCarga(bytes - 1, tamanho), percentual)
                << tamanho << " " << percentual;
        }
        EXPECT_EQ(BytesDoPercentual(100, tamanho), tamanho);
    }
    // The gauge never gets beyond 100, nor anywhere without a size.
    EXPECT_EQ(BytesDoPercentual(101, 500), std::numeric_limits<std::int64_t>::max());
    // The largest 64-bit number serves as a position that no reading reaches, so a size of 0 keeps
    // the gauge where it is.
    EXPECT_EQ(BytesDoPercentual(1, 0), std::numeric_limits<std::int64_t>::max());
}

// What the gauge and the count were given last when each question and message came, and when
// the load ended.
struct InteracaoEstado : teste::InteracaoRoteirizada {
    struct Estado {
        // The value -1 marks that no progress call has come yet, which a real 0 percent or 0
        // records could not do.
        int percentual = -1;
        std::int64_t qtd = -1;
        // Needed so that whole lists of states can be compared in one expectation.
        bool operator==(const Estado&) const = default;
    };
    Estado atual;
    // One entry for each question or message, in the order they came, so a No adds two: its
    // question and the cancellation message.
    std::vector<Estado> nasCaixas;
    Estado noFim;

    void ProgressoCarga(int percentual, std::int64_t qtd) override {
        atual = {percentual, qtd};
        InteracaoRoteirizada::ProgressoCarga(percentual, qtd);
    }
    bool Pergunta(std::string_view legenda, std::string_view texto) override {
        // The state is noted before the answer is given, as the load moves on only once this call
        // returns.
        nasCaixas.push_back(atual);
        return InteracaoRoteirizada::Pergunta(legenda, texto);
    }
    void Mensagem(std::string_view texto) override {
        nasCaixas.push_back(atual);
        InteracaoRoteirizada::Mensagem(texto);
    }
    void FimCarga() override {
        noFim = atual;
        InteracaoRoteirizada::FimCarga();
    }
};

void PrintTo(const InteracaoEstado::Estado& estado, std::ostream* saida) {
    *saida << estado.percentual << "% " << estado.qtd << " records";
}

struct CasoEstado {
    const char* nome;
    bool duasThreads;
    std::vector<bool> respostas;
};

class EstadoNasPerguntas : public ::testing::TestWithParam<CasoEstado> {};

// The first line and others far into the file lack fields; before each question (and the
// message after a No) the gauge stands at the end of the line asked about and the count at the
// records before it, also when the records are checked on two threads.
TEST_P(EstadoNasPerguntas, IsTheStateOfTheLineAskedAbout) {
    const std::vector<int> curtas = {1, 2, 1500, 4000, 7999};
    std::string conteudo;
    std::vector<std::int64_t> fimDaLinha;
    std::vector<std::int64_t> registrosAntes;
    std::int64_t registros = 0;
    for (int linha = 1; linha <= 8000; ++linha) {
        const bool curta = std::find(curtas.begin(), curtas.end(), linha) != curtas.end();
        conteudo += curta ? std::string("curta;") : LinhaRegistro();
        conteudo += "\r\n";
        if (curta) {
            // Taken after the line end was added, so the position includes the two bytes of CR and
            // LF.
            fimDaLinha.push_back(static_cast<std::int64_t>(conteudo.size()));
            registrosAntes.push_back(registros);
        } else {
            ++registros;
        }
    }
    Carga carga;
    InteracaoEstado interacao;
    interacao.respostas.assign(GetParam().respostas.begin(), GetParam().respostas.end());
    teste::EscreveArquivo(carga.pasta / "vendas.csv", conteudo);
    carga.dados.TamanhoArquivo = static_cast<std::int64_t>(conteudo.size());
    OpcoesCarga opcoes;
    // A minimum of 0 lets a file of any size be read ahead on a second thread; the largest number
    // is out of reach and keeps the load on one.
    opcoes.tamanhoMinimoLeituraAntecipada =
        GetParam().duasThreads ? 0 : std::numeric_limits<std::int64_t>::max();
    // Calls Carrega directly, because the methods of Carga would pass its own interaction instead
    // of the one that records states.
    carga.dados.Carrega(carga.pasta / "vendas.csv", interacao, opcoes);

    std::vector<InteracaoEstado::Estado> esperados;
    for (std::size_t i = 0; i < interacao.perguntas.size(); ++i) {
        // The expected states follow the questions actually asked, so a load stopped by a No is
        // compared only up to that line.
        esperados.push_back(
            {PercentualCarga(fimDaLinha[i], carga.dados.TamanhoArquivo), registrosAntes[i]});
    }
    const bool parou = interacao.perguntas.size() < curtas.size();
    if (parou) {
        esperados.push_back(esperados.back());  // the message after the No
        EXPECT_EQ(interacao.noFim, esperados.back());
        EXPECT_EQ(carga.dados.QtdRegistros, esperados.back().qtd);
    } else {
        // With every question answered Yes the load ends at 100 percent with 8000 - 5 = 7995
        // records.
        EXPECT_EQ(interacao.noFim, (InteracaoEstado::Estado{100, registros}));
    }
    EXPECT_EQ(interacao.nasCaixas, esperados);
}

// Both thread settings are run with and without a No. Checking on a second thread may run ahead of
// the questions, and this must not show in the states.
INSTANTIATE_TEST_SUITE_P(
    Cargas, EstadoNasPerguntas,
    ::testing::Values(CasoEstado{"OneThread", false, {}}, CasoEstado{"TwoThreads", true, {}},
                      CasoEstado{"NoOnTheThird", false, {true, true, false}},
                      CasoEstado{"NoOnTheFourthOnTwoThreads", true, {true, true, true, false}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace quenvara
