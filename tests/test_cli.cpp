// quenvara-cli as a user runs it: output, error output and exit status.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <iostream>
#include <map>

#include "apoio/ApoioTestes.h"
#include "apoio/ArchiveBuilder.h"
#include "base/Texto.h"
#include "export/Embaralhamento.h"
#include "lists/ArquivoListas.h"
#include "lists/NomesListas.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::Fixture;
using teste::LeArquivo;
using teste::PastaTemporaria;

// What one run leaves behind. `saida` stays -1 until the run is over, so a result that was not
// filled in cannot pass for exit status 0.
struct Execucao {
    int saida = -1;
    std::string out;
    std::string err;
};

// A path as UTF-8 text, as the command line carries it.
std::string Utf8(const fs::path& caminho) {
    // u8string() gives char8_t units, which a std::string does not take directly; the copy keeps
    // the bytes as they are and changes only their type.
    const std::u8string texto = caminho.u8string();
    return std::string(texto.begin(), texto.end());
}

// A path quoted for the shell of the platform, so that blanks and "&" in folder names stay part of
// one argument. Nothing is escaped: the path itself must not hold the quote mark used here. Plain
// strings convert to a path, which lets the tests pass the build's macros as well.
std::string Aspas(const fs::path& caminho) {
#ifdef _WIN32
    return "\"" + Utf8(caminho) + "\"";
#else
    return "'" + Utf8(caminho) + "'";
#endif
}

// A text as the JSON output writes it.
std::string Json(std::string_view texto) {
    // Only the backslash and the quote mark are escaped, which is enough for the paths given here:
    // C:\a becomes C:\\a. Control characters would pass through unchanged, so this is not for
    // other texts.
    std::string json;
    for (char c : texto) {
        if (c == '\\' || c == '"') json += '\\';
        json += c;
    }
    return json;
}

// Runs a command line (UTF-8) through the system's shell; the program's exit status.
int ExecutaNoShell(const std::string& comando) {
#ifdef _WIN32
    // cmd.exe takes away the first and the last quote of the line: one more pair keeps the
    // quotes around the program and its arguments.
    const std::string linha = "\"" + comando + "\"";
    const int tamanho = static_cast<int>(linha.size());
    // The first call only asks for the length and the second one fills the text. Because the input
    // length is given, the count has no place for a terminating zero; c_str() supplies that below.
    std::wstring larga(MultiByteToWideChar(CP_UTF8, 0, linha.data(), tamanho, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, linha.data(), tamanho, larga.data(),
                        static_cast<int>(larga.size()));
    return _wsystem(larga.c_str());
#else
    const int estado = std::system(comando.c_str());
    // This is the wait status of the shell, which passes on the exit status of its last command.
    // The tests compare with 0, 1 and 2, so -1 for a shell that did not exit normally matches none
    // of them.
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
#endif
}

// The program's output with its line ends as "\n" (the Windows C runtime writes text as CR LF).
std::string LinhasLf(std::string texto) {
#ifdef _WIN32
    std::string lf;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // A CR is dropped only when an LF follows, so a CR standing alone in the output is kept:
        // "a\r\nb\rc" becomes "a\nb\rc".
        if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
        lf += texto[i];
    }
    return lf;
#else
    return texto;
#endif
}

// The base of the command-line tests. GoogleTest builds a new object for each test, so each one
// starts with its own temporary folder and a fresh "Listas.lst", and may change both without a
// trace in the next test. Values are written there through Executa, which runs the real program
// and collects what it left.
class Cli : public ::testing::Test {
  protected:
    // The lists are kept very small so that a test can foresee each result: one brand, one model
    // and one calibre, and two countries. The expected suggestions, counts and JSON texts further
    // down depend on these entries and on their order.
    Cli() {
        ListasReferencia listas;
        listas.ListaPaises.Define({"BRASIL", "ALEMANHA"});
        listas.ListaPRelacionados.Define({"Deutschland <--> ALEMANHA"});
        listas.ListaUf.Define({"SP"});
        listas.ListaMarcas.Define({"TAURUS"});
        listas.ListaEspecies.Define({"PISTOLA", "REVÓLVER"_cp.data()});
        listas.ListaModelos.Define({"G2C"});
        listas.ListaCalibres.Define({"9X19MM"});
        SalvaLista(listas, listas_);
    }

    // `antes`: a shell command run first, in the same shell.
    Execucao Executa(const std::string& argumentos, const std::string& antes = {}) {
        // The same two files serve every run of a test. The shell empties them at the next run,
        // which is why their contents are copied into the result before this method returns.
        const fs::path out = pasta_ / "out.txt";
        const fs::path err = pasta_ / "err.txt";
        // The redirections stand after the arguments and belong to the program alone, not to the
        // command in `antes`. That text goes in front unchanged, so it has to bring its own
        // separator, as "ulimit -v 12000; " does.
        const std::string comando =
            antes + Aspas(QUENVARA_CLI) + " " + argumentos + " >" + Aspas(out) + " 2>" + Aspas(err);
        Execucao execucao;
        execucao.saida = ExecutaNoShell(comando);
        execucao.out = LinhasLf(LeArquivo(out));
        execucao.err = LinhasLf(LeArquivo(err));
        // What the program wrote on its error output goes into the test's own output as well:
        // a failure then shows it. Under Wine, a program that Wine's server dropped as it started
        // says so only there, and the Windows stage runs a test again only when its output has
        // that (scripts/ctest-wine.sh).
        if (!execucao.err.empty())
            std::cerr << "[quenvara-cli " << argumentos << "]\n" << execucao.err;
        return execucao;
    }

    // Declared before `listas_`, whose initial value is a path inside this folder; members are
    // initialised in the order of their declaration.
    PastaTemporaria pasta_;
    fs::path listas_ = pasta_ / "Listas.lst";
    std::string pequeno_ = Utf8(Fixture("cli/pequeno.csv"));
};

TEST_F(Cli, VerificarPrintsEveryErrorRowAndASummary) {
    const Execucao e = Executa("verificar " + Aspas(pequeno_) + " --listas " + Aspas(listas_));
    EXPECT_EQ(e.saida, 1);
    EXPECT_EQ(e.out,
              "Registro 2: A Marca 'taurus' não foi encontrada na listagem (código 3)\n"
              "Registros: 2\n"
              "Erros: 1\n"
              "Linha ignorada (menos de 24 campos): linha 2\n"
              "Arquivo de importação: TORVANEXA_21_03_2024.vld\n");
    // The message about the short line goes to the error output, apart from the report, so a
    // redirected report does not hold it.
    EXPECT_NE(e.err.find("A linha 2 do arquivo CSV"), std::string::npos) << e.err;
}

TEST_F(Cli, SkippedLinesAreNamedByTheirNumbersOrCounted) {
    const std::string pequeno = LeArquivo(Fixture("cli/pequeno.csv"));
    // The first line with its line end, so that copies can simply be put one after another.
    const std::string registro = pequeno.substr(0, pequeno.find('\n') + 1);
    struct Caso {
        int curtas;
        std::string linha;
    };
    for (const Caso& caso : std::vector<Caso>{
             {3, "Linhas ignoradas (menos de 24 campos): linhas 2, 4 e 6\n"},
             {12,
              "Linhas ignoradas (menos de 24 campos): 12 linhas; as primeiras são as linhas "
              "2, 4, 6, 8, 10, 12, 14, 16, 18 e 20\n"}}) {
        std::string texto = registro;
        for (int i = 0; i < caso.curtas; ++i)
            texto += "curta;linha\n" + registro;
        EscreveArquivo(pasta_ / "curtas.csv", texto);
        const Execucao e =
            Executa("verificar " + Aspas(pasta_ / "curtas.csv") + " --listas " + Aspas(listas_));
        EXPECT_NE(e.out.find(caso.linha), std::string::npos) << e.out;
    }
    // The loop left its last file in place, the one with twelve short lines. The JSON document
    // lists all twelve numbers, without the cut at ten that the text report makes.
    const Execucao json =
        Executa("verificar --json " + Aspas(pasta_ / "curtas.csv") + " --listas " + Aspas(listas_));
    EXPECT_NE(json.out.find("\"linhas_ignoradas\": [2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24],"),
              std::string::npos);
}

// The report file is in Windows-1252 with CR LF, while the standard output is UTF-8; that is why
// only the text expected from the file carries the `_cp` suffix. The row for the skipped line
// keeps the five columns, with all but the message empty.
TEST_F(Cli, VerificarRelatorioWritesTheErrorsAsASpreadsheetReadsThem) {
    const fs::path csv = pasta_ / "erros.csv";
    const Execucao e = Executa("verificar " + Aspas(pequeno_) + " --listas " + Aspas(listas_) +
                               " --relatorio " + Aspas(csv));
    EXPECT_EQ(e.saida, 1) << e.err;
    EXPECT_NE(e.out.find("Registro 2: A Marca 'taurus'"), std::string::npos);  // the report stays
    // The file's line 2, which has too few fields, follows the error rows.
    EXPECT_EQ(
        LeArquivo(csv),
        std::string("Registro;Código;Erro;Campo;Valor\r\n"
                    "2;3;A Marca 'taurus' não foi encontrada na listagem;MARCA_ARMA;taurus\r\n"
                    ";;A linha 2 do arquivo não tem os 24 campos e foi ignorada: essa venda não "
                    "estará no arquivo de importação.;;\r\n"_cp));
}

// Compares the whole document, so a key that is added, renamed or moved shows here. In the name of
// the import file the date is 21/03/2024, from field 21 of record 2; record 1 has 20/03/2024
// there.
TEST_F(Cli, VerificarJsonHoldsBothTablesAsTheLoadLeavesThem) {
    const Execucao e =
        Executa("verificar --json --listas " + Aspas(listas_) + " " + Aspas(pequeno_));
    EXPECT_EQ(e.saida, 1);
    // A row of "registros" has 26 texts: the record's number, the 24 fields, and "Sim" or "Não"
    // for a record without or with errors. The file's CLIENTE D'UM appears with a double quote,
    // which JSON then escapes. A row of "erros" holds the record, the message and the code.
    const std::string esperado =
        "{\n"
        "  \"arquivo\": \"" +
        Json(pequeno_) +
        "\",\n"
        "  \"qtd_registros\": 2,\n"
        "  \"total_erros\": 1,\n"
        "  \"nome_arquivo_gerado\": \"TORVANEXA_21_03_2024.vld\",\n"
        "  \"linhas_ignoradas\": [2],\n"
        "  \"leitura_interrompida\": false,\n"
        "  \"linhas_com_dados_ignorados\": [],\n"
        "  \"campos_com_caracteres_substituidos\": [],\n"
        "  \"registros\": [\n"
        "    [\"1\", \"01\", \"1\", \"TAURUS\", \"PISTOLA\", \"G2C\", \"9X19MM\", \"SN1\", \"01\", "
        "\"529.982.247-25\", \"000123\", \"05/03/2024\", \"LOJA UM\", \"RUA A, 1\", \"CENTRO\", "
        "\"CAMPINAS\", \"SP\", \"13045210\", \"1932514478\", \"brasil\", \"200011\", "
        "\"20/03/2024\", \"30000013\", \"SSP/SP\", \"CLIENTE D\\\"UM\", \"Sim\"],\n"
        "    [\"2\", \"01\", \"1\", \"taurus\", \"PISTOLA\", \"G2C\", \"9X19MM\", \"SN2\", \"01\", "
        "\"11111111111\", \"000124\", \"15/03/2024\", \"LOJA_DOIS\", \"RUA B, 2\", \"CENTRO\", "
        "\"CAMPINAS\", \"SP\", \"13045210\", \"1932514478\", \"ALEMANHA\", \"200012\", "
        "\"21/03/2024\", \"30000014\", \"SSP/SP\", \"CLIENTE DOIS\", \"Não\"]\n"
        "  ],\n"
        "  \"erros\": [\n"
        "    [\"2\", \"A Marca 'taurus' não foi encontrada na listagem\", \"3\"]\n"
        "  ],\n"
        "  \"codificacao\": \"Windows-1252\",\n"
        "  \"caracteres_substituidos\": 0,\n"
        "  \"resumo\": [\n"
        "    {\"codigo\": 3, \"mensagem\": \"A Marca 'taurus' não foi encontrada na listagem\", "
        "\"valor\": \"taurus\", \"quantidade\": 1, \"registros\": [2], \"sugestoes\": "
        "[\"TAURUS\"]}\n"
        "  ]\n"
        "}\n";
    EXPECT_EQ(e.out, esperado);
}

// A record file of the fixture's second record (which passes every check once its brand is
// "TAURUS") with some fields replaced in each line: {field number from 1, text}.
std::string Registros(const std::vector<std::map<int, std::string>>& trocas) {
    // The base line is taken from the fixture and not written out here, so the callers count
    // fields by the fixture's layout: 3 is the brand, 5 the model, 6 the calibre, 9 the buyer's
    // document, 13 the address, 19 the country and 24 the buyer's name.
    const std::string pequeno = LeArquivo(Fixture("cli/pequeno.csv"));
    std::string base = pequeno.substr(pequeno.rfind("01;1;taurus"));
    // "01;1;taurus" has 11 characters: they are replaced by the spelling that the list has, and
    // the rest is taken up to the CR, without the line end.
    base = "01;1;TAURUS" + base.substr(11, base.find('\r') - 11);
    std::string texto;
    for (const std::map<int, std::string>& troca : trocas) {
        // Starts with one empty field, because back() needs an element to append to and a line has
        // one field more than it has separators.
        std::vector<std::string> campos(1);
        for (char c : base) {
            if (c == ';') {
                campos.emplace_back();
            } else {
                campos.back() += c;
            }
        }
        // Field numbers count from 1 and the vector from 0. at() throws when a number is beyond
        // the fields of the line, so a mistaken test fails instead of writing out of bounds. An
        // empty map leaves the record as it was.
        for (const auto& [campo, valor] : troca)
            campos.at(static_cast<std::size_t>(campo - 1)) = valor;
        for (std::size_t i = 0; i < campos.size(); ++i)
            texto += (i ? ";" : "") + campos[i];
        texto += "\r\n";
    }
    return texto;
}

// Seven records with seven errors. Record 2 has two of them, a brand and a calibre, and so appears
// in two groups; record 7 is unchanged and appears in none. "taurus" and "TAURSU" share code 3 but
// not the value, which makes them separate groups.
TEST_F(Cli, VerificarResumoPrintsTheGroupsInsteadOfEveryRow) {
    EscreveArquivo(
        pasta_ / "grupos.csv",
        Registros({{{3, "taurus"}},
                   {{3, "taurus"}, {6, "9X19"}},
                   {{19, "ALEMANIA"}},
                   {{3, "TAURSU"}},
                   {{13, "\t"}},  // a blank field (an empty one would not count as a field)
                   {{3, "taurus"}},
                   {}}));
    const std::string argumentos = Aspas(pasta_ / "grupos.csv") + " --listas " + Aspas(listas_);
    const Execucao e = Executa("verificar --resumo " + argumentos);
    EXPECT_EQ(e.saida, 1);
    // Each of the seven lines has its 24 fields, so there is no message about a short line on the
    // error output.
    EXPECT_EQ(e.err, "");
    // The largest group comes first, and groups of the same size follow the order of their first
    // record: 2, 3, 4 and 5. The counts 3+1+1+1+1 add up to the 7 errors of the totals. A group
    // without a suggestion shows "-".
    EXPECT_EQ(e.out,
              "Qtd  Código  Erro                                              Sugestões  "
              "Registros\n"
              "  3       3  A Marca 'taurus' não foi encontrada na listagem   TAURUS     1, 2, 6\n"
              "  1       6  O Calibre '9X19' não foi encontrado na listagem   -          2\n"
              "  1       1  O país 'ALEMANIA' não foi encontrado na listagem  ALEMANHA   3\n"
              "  1       3  A Marca 'TAURSU' não foi encontrada na listagem   TAURUS     4\n"
              "  1      21  O endereço do comprador um campo obrigatório.     -          5\n"
              "Registros: 7\n"
              "Erros: 7\n"
              "Arquivo de importação: TORVANEXA_21_03_2024.vld\n");

    // The JSON document holds the same groups, with every record number.
    const Execucao json = Executa("verificar --json " + argumentos);
    EXPECT_EQ(json.saida, 1);
    // "resumo" is the last key of the document, so everything from here to the end can be compared
    // in one piece. For the address error "valor" is null, as its message quotes no value.
    const std::size_t resumo = json.out.find("  \"resumo\": [\n");
    ASSERT_NE(resumo, std::string::npos) << json.out;
    EXPECT_EQ(
        json.out.substr(resumo),
        "  \"resumo\": [\n"
        "    {\"codigo\": 3, \"mensagem\": \"A Marca 'taurus' não foi encontrada na listagem\", "
        "\"valor\": \"taurus\", \"quantidade\": 3, \"registros\": [1, 2, 6], \"sugestoes\": "
        "[\"TAURUS\"]},\n"
        "    {\"codigo\": 6, \"mensagem\": \"O Calibre '9X19' não foi encontrado na listagem\", "
        "\"valor\": \"9X19\", \"quantidade\": 1, \"registros\": [2], \"sugestoes\": []},\n"
        "    {\"codigo\": 1, \"mensagem\": \"O país 'ALEMANIA' não foi encontrado na listagem\", "
        "\"valor\": \"ALEMANIA\", \"quantidade\": 1, \"registros\": [3], \"sugestoes\": "
        "[\"ALEMANHA\"]},\n"
        "    {\"codigo\": 3, \"mensagem\": \"A Marca 'TAURSU' não foi encontrada na listagem\", "
        "\"valor\": \"TAURSU\", \"quantidade\": 1, \"registros\": [4], \"sugestoes\": "
        "[\"TAURUS\"]},\n"
        "    {\"codigo\": 21, \"mensagem\": \"O endereço do comprador um campo obrigatório.\", "
        "\"valor\": null, \"quantidade\": 1, \"registros\": [5], \"sugestoes\": []}\n"
        "  ]\n"
        "}\n");
    // With both options the document is written, with its summary.
    EXPECT_EQ(Executa("verificar --json --resumo " + argumentos).out, json.out);
}

// Without errors the summary has no table, not even its heading: the output has to be the same as
// that of the plain command, byte for byte.
TEST_F(Cli, VerificarResumoOfAFileWithoutErrorsIsTheTotalsAlone) {
    EscreveArquivo(pasta_ / "sem_erros.csv", Registros({{}, {}}));
    const std::string argumentos = Aspas(pasta_ / "sem_erros.csv") + " --listas " + Aspas(listas_);
    const Execucao e = Executa("verificar --resumo " + argumentos);
    EXPECT_EQ(e.saida, 0);
    EXPECT_EQ(e.out, Executa("verificar " + argumentos).out);
    // rfind with position 0 looks only at the start of the text, so this asks whether the output
    // begins with the totals.
    EXPECT_EQ(e.out.rfind("Registros: 2\nErros: 0\n", 0), 0u) << e.out;
    const Execucao json = Executa("verificar --json " + argumentos);
    EXPECT_NE(json.out.find("  \"caracteres_substituidos\": 0,\n  \"resumo\": []\n}\n"),
              std::string::npos)
        << json.out;
}

TEST_F(Cli, VerificarResumoShowsTenRecordsOfAGroupAndCountsTheRest) {
    // Twenty-five copies of the same record, with a model that has a tab inside. They form one
    // group, of which records 1 to 10 are named and the other 15 counted.
    EscreveArquivo(pasta_ / "muitos.csv",
                   Registros(std::vector<std::map<int, std::string>>(25, {{5, "G2X\tZ"}})));
    const Execucao e = Executa("verificar --resumo " + Aspas(pasta_ / "muitos.csv") + " --listas " +
                               Aspas(listas_));
    EXPECT_EQ(e.saida, 1);
    // A control character in a value keeps the table's lines whole.
    EXPECT_EQ(e.out.substr(0, e.out.find("Registros: ")),
              "Qtd  Código  Erro                                             Sugestões  Registros\n"
              " 25       5  O Modelo 'G2X?Z' não foi encontrado na listagem  -          "
              "1, 2, 3, 4, 5, 6, 7, 8, 9, 10 e mais 15\n");
}

// Buyers in Brazil with an alphanumeric CNPJ, right and in lower case, placeholders of one
// repeated digit, and a CPF: the plain report, the summary and the JSON document.
TEST_F(Cli, VerificarOfAlphanumericCnpjsAndRepeatedDigits) {
    // Records 1, 5 and 6 pass: an alphanumeric number in capitals, a CPF, and one with letters
    // among zeros. Record 2 is the first number in lower case, and records 3 and 4 are zeros with
    // and without punctuation; these three are refused.
    const std::vector<std::string> valores = {"12ABC34501DE35", "12abc34501de35", "000.000.000-00",
                                              "00000000000000", "52998224725",    "AB000C00000000"};
    std::vector<std::map<int, std::string>> trocas;
    // The base record has ALEMANHA as its country and passes with 11111111111 as the document, so
    // the number is not held to the Brazilian rule there. Field 19 has to say BRASIL for these
    // values to be checked.
    for (const std::string& valor : valores)
        trocas.push_back({{9, valor}, {19, "BRASIL"}});
    EscreveArquivo(pasta_ / "cnpj.csv", Registros(trocas));
    const std::string argumentos = Aspas(pasta_ / "cnpj.csv") + " --listas " + Aspas(listas_);
    const std::string incorreto = "O CNPJ/CPF não está correto, FAÇA A CORREÇÃO NO ARQUIVO CSV";

    const Execucao e = Executa("verificar " + argumentos);
    EXPECT_EQ(e.saida, 1);
    EXPECT_EQ(e.out, "Registro 2: " + incorreto + " (código 28)\n" +      //
                         "Registro 3: " + incorreto + " (código 28)\n" +  //
                         "Registro 4: " + incorreto + " (código 28)\n" +  //
                         "Registros: 6\n"
                         "Erros: 3\n"
                         "Arquivo de importação: TORVANEXA_21_03_2024.vld\n");

    const Execucao resumo = Executa("verificar --resumo " + argumentos);
    EXPECT_EQ(resumo.saida, 1);
    EXPECT_EQ(resumo.out,
              "Qtd  Código  Erro                                                         "
              "Sugestões  Registros\n"
              "  3      28  " +
                  incorreto +
                  "  -          2, 3, 4\n"
                  "Registros: 6\n"
                  "Erros: 3\n"
                  "Arquivo de importação: TORVANEXA_21_03_2024.vld\n");

    // The values stand in the records as written, letters and punctuation included.
    const Execucao json = Executa("verificar --json " + argumentos);
    EXPECT_EQ(json.saida, 1);
    for (const std::string& valor : valores) {
        // The neighbouring fields are part of the text searched for: the serial number and field 8
        // before, field 10 after. The value is thus found in its own place in a record, not
        // somewhere else in the document.
        EXPECT_NE(json.out.find("\"SN2\", \"01\", \"" + valor + "\", \"000124\""),
                  std::string::npos)
            << valor;
    }
    const std::size_t erros = json.out.find("  \"erros\": [\n");
    ASSERT_NE(erros, std::string::npos) << json.out;
    // The errors stay one row per record while the summary joins them in a group. This message
    // does not quote the number, so the three different values share one group and "valor" is
    // null.
    EXPECT_EQ(json.out.substr(erros),
              "  \"erros\": [\n"
              "    [\"2\", \"" +
                  incorreto +
                  "\", \"28\"],\n"
                  "    [\"3\", \"" +
                  incorreto +
                  "\", \"28\"],\n"
                  "    [\"4\", \"" +
                  incorreto +
                  "\", \"28\"]\n"
                  "  ],\n"
                  "  \"codificacao\": \"Windows-1252\",\n"
                  "  \"caracteres_substituidos\": 0,\n"
                  "  \"resumo\": [\n"
                  "    {\"codigo\": 28, \"mensagem\": \"" +
                  incorreto +
                  "\", \"valor\": null, \"quantidade\": 3, \"registros\": [2, 3, 4], "
                  "\"sugestoes\": []}\n"
                  "  ]\n"
                  "}\n");
}

// An alphanumeric CNPJ goes into the import file as it stands.
TEST_F(Cli, GerarWritesAnAlphanumericCnpjAsItStands) {
    // The second country is written in lower case, and the record still passes.
    EscreveArquivo(pasta_ / "cnpj.csv", Registros({{{9, "12ABC34501DE35"}, {19, "BRASIL"}},
                                                   {{9, "AB000C00000000"}, {19, "brasil"}}}));
    const Execucao gerado = Executa("gerar " + Aspas(pasta_ / "cnpj.csv") + " " +
                                    Aspas(pasta_.Caminho()) + " --listas " + Aspas(listas_));
    ASSERT_EQ(gerado.saida, 0) << gerado.out << gerado.err;
    const fs::path extraido = pasta_ / "extraido";
    ASSERT_EQ(
        Executa("extrair " + Aspas(pasta_ / "TORVANEXA_21_03_2024.vld") + " " + Aspas(extraido))
            .saida,
        0);
    const std::string linhas = LeArquivo(extraido / "temp.1");
    // A row takes 489 bytes, 487 characters and CR LF, so this is 1467 bytes. The size is a fatal
    // check because the calls of substr below need both rows to be there.
    ASSERT_EQ(linhas.size(), 3u * 489u);  // two records and the empty row
    // The document number takes 14 characters from position 130 of a row. In the second row the
    // same field starts at 489 + 130 = 619.
    EXPECT_EQ(linhas.substr(130, 14), "12ABC34501DE35");
    EXPECT_EQ(linhas.substr(489 + 130, 14), "AB000C00000000");
}

TEST_F(Cli, VerificarSaysWhenTheFileWasReadAsUtf8) {
    // The example saved as UTF-8 with the mark, its first shop's name with an accent and a star.
    std::string texto = LeArquivo(Fixture("cli/pequeno.csv"));
    const std::size_t loja = texto.find("LOJA UM");
    ASSERT_NE(loja, std::string::npos);
    // The bytes C3 9A are "Ú", which Windows-1252 has, and E2 98 85 are a star, which it lacks.
    // The rest of the example is ASCII, so the text remains valid UTF-8. Both escapes end where a
    // character that is no hexadecimal digit follows.
    texto.replace(loja, 7, "LOJA \xC3\x9AM \xE2\x98\x85");
    const fs::path arquivo = pasta_ / "utf8.csv";
    EscreveArquivo(arquivo, "\xEF\xBB\xBF" + texto);

    const Execucao e = Executa("verificar " + Aspas(arquivo) + " --listas " + Aspas(listas_));
    EXPECT_EQ(e.saida, 1);
    // The star takes three bytes in the file but counts as one replaced character, and "Ú" is not
    // counted. The last line names the record and the column that hold the "?".
    EXPECT_EQ(e.out,
              "Registro 2: A Marca 'taurus' não foi encontrada na listagem (código 3)\n"
              "Registros: 2\n"
              "Erros: 1\n"
              "Linha ignorada (menos de 24 campos): linha 2\n"
              "Arquivo de importação: TORVANEXA_21_03_2024.vld\n"
              "Arquivo lido como UTF-8: 1 caractere não reconhecido foi trocado por \"?\".\n"
              "Registro 1, RAZAO_SOCIAL_COMPRADOR: Caractere que o Windows-1252 não tem trocado "
              "por \"?\".\n");

    const Execucao json =
        Executa("verificar --json " + Aspas(arquivo) + " --listas " + Aspas(listas_));
    EXPECT_EQ(json.saida, 1);
    EXPECT_NE(json.out.find("\"01\", \"1\", \"TAURUS\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"LOJA ÚM ?\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"campos_com_caracteres_substituidos\": [{\"registro\": 1, \"campo\": "
                            "\"RAZAO_SOCIAL_COMPRADOR\"}],\n"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("  ],\n"
                            "  \"codificacao\": \"UTF-8\",\n"
                            "  \"caracteres_substituidos\": 1,\n"
                            "  \"resumo\": [\n"),
              std::string::npos)
        << json.out;
}

// The example's second line is the short one, so with --parar only record 1 is read.
TEST_F(Cli, PararStopsAtTheFirstShortLine) {
    const Execucao e =
        Executa("verificar --parar --json --listas " + Aspas(listas_) + " " + Aspas(pequeno_));
    EXPECT_EQ(e.saida, 1);  // what was read has no error, but it is not the whole file
    EXPECT_NE(e.out.find("\"qtd_registros\": 1,"), std::string::npos);
    EXPECT_NE(e.out.find("\"linhas_ignoradas\": [2],"), std::string::npos);
    // The name has the 20/03/2024 of record 1. The 21/03/2024 that the whole file gives comes from
    // record 2, which was not reached.
    EXPECT_NE(e.out.find("\"nome_arquivo_gerado\": \"TORVANEXA_20_03_2024.vld\""),
              std::string::npos);
    // The message's carriage return is a new line on the terminal, its accents UTF-8.
    EXPECT_NE(e.err.find("Importação Cancelada!\nFaça a correção do arquivo e tente novamete.\n"),
              std::string::npos)
        << e.err;
}

// Exit status 2 is for a command that could not do its work, as against 1 for a file that was read
// and found wanting. Each case looks for a part of the message, because the usage text may follow
// it.
TEST_F(Cli, WhatCannotRunExitsWithTwoAndSaysWhy) {
    struct Caso {
        std::string argumentos;
        std::string naSaidaDeErro;
    };
    EscreveArquivo(pasta_ / "estragado.lst", std::string(40, 'x'));
    // The names a.csv and b.csv belong to no file: in those cases the arguments are refused before
    // the record file matters. The cases about files use real paths, so that the one thing missing
    // or broken is the one named in the message.
    const std::vector<Caso> casos = {
        {"", "Uso:"},
        {"inventado", "Comando desconhecido: inventado"},
        {"verificar", "Faltam argumentos."},
        {"verificar a.csv b.csv", "Argumentos demais."},
        {"verificar a.csv --cor", "Opção desconhecida: --cor"},
        {"verificar a.csv --listas", "Falta o valor da opção --listas."},
        {"verificar " + Aspas(pasta_ / "nao-existe.csv") + " --listas " + Aspas(listas_),
         "Arquivo inexistente."},
        {"verificar " + Aspas(pequeno_) + " --listas " + Aspas(pasta_ / "sem.lst"),
         "As listas do Sistema não foram carregadas!"},
        {"verificar " + Aspas(pequeno_) + " --listas " + Aspas(pasta_ / "estragado.lst"),
         "Erro: " + Utf8(pasta_ / "estragado.lst") + ": The archive file appears to be corrupted"},
        // A folder is no file.
        {"verificar " + Aspas(pasta_.Caminho()) + " --listas " + Aspas(listas_),
         "Arquivo inexistente."},
        {"listas", "Uso: quenvara-cli listas"},
        {"gerar " + Aspas(pequeno_), "Faltam argumentos."},
    };
    for (const Caso& caso : casos) {
        const Execucao e = Executa(caso.argumentos);
        EXPECT_EQ(e.saida, 2) << caso.argumentos;
        EXPECT_NE(e.err.find(caso.naSaidaDeErro), std::string::npos) << caso.argumentos << "\n"
                                                                     << e.err;
    }
}

// Each failure of the archive component names the file it concerns, its English text kept.
TEST_F(Cli, ArchiveFailuresNameTheirFile) {
    // An archive of no bytes opens as one without members, so its failure is a member not found.
    // The 40 bytes of the other file are no archive at all and give the message about corruption.
    EscreveArquivo(pasta_ / "vazio.lst", "");
    EscreveArquivo(pasta_ / "estragado.lst", std::string(40, 'x'));
    // A plain file with this name makes it impossible to create a folder "dentro" below it, which
    // is what the last case needs.
    EscreveArquivo(pasta_ / "arquivo", "não é uma pasta"_cp);
    const std::string valido = std::string(QUENVARA_EXEMPLOS) + "/vendas_validas.csv";
    // Makes a real import file for the extraction case, which has to get past the reading of the
    // archive and fail at the destination folder.
    ASSERT_EQ(Executa("gerar " + Aspas(valido) + " " + Aspas(pasta_.Caminho()) + " --listas " +
                      Aspas(QUENVARA_LISTAS_LST))
                  .saida,
              0);
    const fs::path vld = pasta_ / "TORVANEXA_20_03_2024.vld";
    const struct {
        std::string argumentos;
        std::string erro;
    } casos[] = {
        {"verificar " + Aspas(pequeno_) + " --listas " + Aspas(pasta_ / "estragado.lst"),
         Utf8(pasta_ / "estragado.lst") + ": The archive file appears to be corrupted"},
        {"verificar " + Aspas(pequeno_) + " --listas " + Aspas(pasta_ / "vazio.lst"),
         Utf8(pasta_ / "vazio.lst") + ": File not found in archive"},
        {"listas incluir Marcas RUGER --listas " + Aspas(pasta_ / "vazio.lst"),
         Utf8(pasta_ / "vazio.lst") + ": File not found in archive"},
        {"extrair " + Aspas(vld) + " " + Aspas(pasta_ / "arquivo" / "dentro"),
         Utf8(pasta_ / "arquivo" / "dentro") + ": Unable to create destination path"},
    };
    for (const auto& caso : casos) {
        const Execucao e = Executa(caso.argumentos);
        EXPECT_EQ(e.saida, 2) << caso.argumentos;
        // The whole error output is compared: one line, with the path in front of the component's
        // text and nothing after it.
        EXPECT_EQ(e.err, "Erro: " + caso.erro + "\n") << caso.argumentos;
    }
}

// The refusal has to come before any work: nothing on the standard output, and the record file as
// it was, although two of the commands would change it.
TEST_F(Cli, AnOptionGivenTwiceIsRefused) {
    // The repeated option is tried with different values, next to other valid options, and as a
    // flag without a value on both sides of the file name.
    for (const std::string& argumentos :
         {"corrigir " + Aspas(pequeno_) + " --campo MARCA_ARMA --de x --de y --para Z",
          "corrigir " + Aspas(pequeno_) +
              " --campo MARCA_ARMA --de taurus --para TAURUS --registros 1 --registros 3",
          "verificar --json " + Aspas(pequeno_) + " --json"}) {
        // `pequeno_` is the fixture itself and not a copy, so a command that wrote to it would
        // also spoil the other tests.
        const std::string original = LeArquivo(pequeno_);
        const Execucao e = Executa(argumentos + " --listas " + Aspas(listas_));
        EXPECT_EQ(e.saida, 2) << argumentos;
        // The option expected in the message is worked out from the arguments: "--de y" appears in
        // the first case, "--registros 3" in the second, and the third is left with --json.
        const std::string opcao = argumentos.find("--de y") != std::string::npos ? "--de"
                                  : argumentos.find("--registros 3") != std::string::npos
                                      ? "--registros"
                                      : "--json";
        EXPECT_EQ(e.err.rfind("A opção " + opcao + " foi dada mais de uma vez.\n", 0), 0u) << e.err;
        EXPECT_TRUE(e.out.empty());
        EXPECT_EQ(LeArquivo(pequeno_), original);
    }
}

TEST_F(Cli, RelacionarARelationTheListHasAddsNothing) {
    const std::string listas = " --listas " + Aspas(listas_);
    const std::string antes = LeArquivo(listas_);
    // The list relates Deutschland to ALEMANHA already, whatever the letter case given.
    const Execucao igual = Executa("listas relacionar \" Deutschland \" alemanha" + listas);
    // The name is given with blanks around it and the country in lower case, and both are matched
    // with the line already there. The message shows that line as the list has it, and the exit
    // status is 0, since the relation exists.
    EXPECT_EQ(igual.saida, 0) << igual.err;
    EXPECT_EQ(igual.out,
              "A lista de relacionamentos já tem \"Deutschland <--> ALEMANHA\": nada "
              "foi incluído.\n");
    EXPECT_EQ(LeArquivo(listas_), antes);
    // Related otherwise by a later line, it is added again: the last line is the one that counts.
    ASSERT_EQ(Executa("listas relacionar Deutschland BRASIL" + listas).saida, 0);
    const Execucao de_novo = Executa("listas relacionar Deutschland ALEMANHA" + listas);
    EXPECT_EQ(de_novo.saida, 0);
    EXPECT_EQ(de_novo.out, "Relacionamento incluído: Deutschland <--> ALEMANHA\n");
    // The new line goes to the end and the two before it stay where they were. The same relation
    // is then in the list twice, on purpose: removing the first or refusing the second would leave
    // BRASIL as the meaning.
    EXPECT_NE(Executa("listas mostrar --json" + listas)
                  .out.find("\"PRelacionados\": [\"Deutschland <--> ALEMANHA\", \"Deutschland "
                            "<--> BRASIL\", \"Deutschland <--> ALEMANHA\"]"),
              std::string::npos);
}

#ifndef _WIN32
TEST_F(Cli, RunningOutOfMemoryIsSaidAndExitsWithTwo) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#endif
    // 100,000 records kept for the JSON document need far more than 12 MB of address space.
    std::string texto;
    const std::string pequeno = LeArquivo(Fixture("cli/pequeno.csv"));
    const std::string registro = pequeno.substr(0, pequeno.find('\n') + 1);
    // Guards the size the test relies on: with more than 100 bytes a line, the 100,000 lines take
    // over 10 MB before a single record is kept.
    ASSERT_GT(registro.size(), 100u);
    for (int i = 0; i < 100000; ++i)
        texto += registro;
    EscreveArquivo(pasta_ / "grande.csv", texto);
    // `ulimit -v` counts in KiB, so the limit is 12,288,000 bytes of address space. It is set in
    // the shell that starts the program and is inherited from there; the test's own process keeps
    // its memory.
    const Execucao e =
        Executa("verificar --json " + Aspas(pasta_ / "grande.csv") + " --listas " + Aspas(listas_),
                "ulimit -v 12000; ");
    EXPECT_EQ(e.saida, 2) << e.err;
    EXPECT_NE(e.err.find("Erro: Memória insuficiente para concluir a operação."), std::string::npos)
        << e.err;
}
#endif

TEST_F(Cli, HelpIsInPortugueseForEveryCommand) {
    for (const std::string comando : {"--help", "verificar --help", "corrigir --help",
                                      "gerar --help", "extrair --help", "listas --help"}) {
        const Execucao e = Executa(comando);
        EXPECT_EQ(e.saida, 0) << comando;
        // The general help may begin with the program's name and that of a command with "Uso";
        // either start is accepted here.
        EXPECT_EQ(e.out.rfind("Uso", 0) == 0 || e.out.rfind("quenvara-cli:", 0) == 0, true)
            << e.out;
    }
    EXPECT_NE(
        Executa("verificar --help").out.find("--resumo            imprime os erros agrupados"),
        std::string::npos);
    EXPECT_NE(Executa("--help").out.find("[--json] [--resumo] [--parar]"), std::string::npos);
    // Options a form needs stand without brackets.
    EXPECT_NE(Executa("--help").out.find("  quenvara-cli corrigir <arquivo.csv> --campo <coluna> "
                                         "--de <valor> --para <valor>\n"),
              std::string::npos);
}

TEST_F(Cli, HelpIsLaidOutFromTheDeclaredOptionsAndForms) {
    // A usage line too long for the terminal goes on under the first argument, between options;
    // a described option whose label is wider than the column stands on a line of its own.
    const std::string verificar = Executa("verificar --help").out;
    // The second line of the usage begins under <arquivo.csv>. The break falls between two
    // options, so an option and its value in brackets are not torn apart.
    EXPECT_NE(verificar.find("Uso: quenvara-cli verificar <arquivo.csv> [--listas <Listas.lst>] "
                             "[--json] [--resumo]\n                            [--parar]"),
              std::string::npos)
        << verificar;
    EXPECT_NE(verificar.find("  --relatorio <arquivo.csv>\n                      grava os erros"),
              std::string::npos)
        << verificar;
    EXPECT_NE(Executa("--help").out.find("\n                         [--relatorio <erros.csv>]"),
              std::string::npos);
    // The forms of a command: each usage, then each form described beside its word.
    const Execucao listas = Executa("listas mostrar --help");
    EXPECT_EQ(listas.saida, 0);
    // The help belongs to the command as a whole: asking for it after the form "mostrar" gives the
    // same text as asking for it without a form.
    EXPECT_EQ(listas.out, Executa("listas --help").out);
    EXPECT_NE(listas.out.find("     quenvara-cli listas incluir <Marcas|Especies|Modelos|Calibres> "
                              "<valor> [--listas <Listas.lst>]\n"),
              std::string::npos)
        << listas.out;
    EXPECT_NE(listas.out.find("empacotar   cria um Listas.lst com os sete arquivos de lista de "
                              "uma pasta (Paises.TXT,\n            PRelacionados.txt"),
              std::string::npos)
        << listas.out;
    // A flag of one form is no flag of another.
    const Execucao empacotar = Executa("listas empacotar a b --json");
    EXPECT_EQ(empacotar.saida, 2);
    EXPECT_EQ(empacotar.err.rfind("Opção desconhecida: --json\n\nUso: quenvara-cli listas", 0), 0u)
        << empacotar.err;
}

// The first part reads the lists that the constructor saved: the seven keys come in a set order,
// with the entries as they were defined. The second part builds a new archive out of separate text
// files.
TEST_F(Cli, ListasShowsTheListsAndPacksAFolder) {
    const Execucao json = Executa("listas mostrar --json --listas " + Aspas(listas_));
    EXPECT_EQ(json.saida, 0);
    EXPECT_EQ(json.out,
              "{\n  \"Paises\": [\"BRASIL\", \"ALEMANHA\"],\n"
              "  \"PRelacionados\": [\"Deutschland <--> ALEMANHA\"],\n"
              "  \"Uf\": [\"SP\"],\n  \"Marcas\": [\"TAURUS\"],\n"
              "  \"Especies\": [\"PISTOLA\", \"REVÓLVER\"],\n  \"Modelos\": [\"G2C\"],\n"
              "  \"Calibres\": [\"9X19MM\"]\n}\n");

    const fs::path pastaListas = pasta_ / "listas";
    fs::create_directory(pastaListas);
    // The texts end their lines with LF, CR LF and a lone CR, and all have to be read as lines.
    // "prelacionados.txt" is in lower case, so the file has to be found whatever its letter case,
    // and being empty it gives a list without entries.
    for (const auto& [nome, texto] :
         std::vector<std::pair<std::string, std::string>>{{"Paises.TXT", "BRASIL\n"},
                                                          {"prelacionados.txt", ""},
                                                          {"UF.txt", "SP\r\nRJ\r\n"},
                                                          {"Marcas.txt", "CBC\r"},
                                                          {"Especies.txt", "FUZIL\r\n"},
                                                          {"Modelos.txt", "7022\r\n"},
                                                          {"Calibres.txt", ".22 LR\r\n"}}) {
        EscreveArquivo(pastaListas / nome, texto);
    }
    const fs::path novo = pasta_ / "novo.lst";
    EXPECT_EQ(Executa("listas empacotar " + Aspas(pastaListas) + " " + Aspas(novo)).saida, 0);
    const Execucao texto = Executa("listas mostrar --listas " + Aspas(novo));
    EXPECT_EQ(texto.saida, 0);
    // The number in brackets is the count of entries: CBC with its lone CR counts as one, and the
    // empty file as 0.
    EXPECT_EQ(texto.out,
              "== Paises (1)\nBRASIL\n== PRelacionados (0)\n== Uf (2)\nSP\nRJ\n"
              "== Marcas (1)\nCBC\n== Especies (1)\nFUZIL\n== Modelos (1)\n7022\n"
              "== Calibres (1)\n.22 LR\n");

    // With one of the seven files gone nothing can be packed, and the message has to name the one
    // that is missing.
    fs::remove(pastaListas / "Modelos.txt");
    const Execucao falta = Executa("listas empacotar " + Aspas(pastaListas) + " " + Aspas(novo));
    EXPECT_EQ(falta.saida, 2);
    EXPECT_NE(falta.err.find("Modelos.txt"), std::string::npos);
}

TEST_F(Cli, ListasIncluirAndRelacionarChangeTheListsAsTheDetailsWindowDoes) {
    const std::string listas = " --listas " + Aspas(listas_);
    // Values in double quotes, which both the POSIX shell and the Windows one take whole.
    const Execucao incluida = Executa("listas incluir Marcas RUGER" + listas);
    EXPECT_EQ(incluida.saida, 0) << incluida.err;
    EXPECT_EQ(incluida.out, "Incluído na lista Marcas: \"RUGER\".\n");
    // Found as the brand check finds it (trimmed, letter case significant): nothing is added.
    const Execucao repetida = Executa("listas incluir marcas \" RUGER \"" + listas);
    EXPECT_EQ(repetida.saida, 0);
    EXPECT_EQ(repetida.out, "A lista Marcas já tem \" RUGER \": nada foi incluído.\n");
    EXPECT_EQ(Executa("listas incluir Especies \"ESPINGARDA CAL. 12\"" + listas).saida, 0);

    // The two sides are treated differently. The name used by the file loses its blanks and keeps
    // its letter case, while the official name is written as the country list has it: "alemanha"
    // becomes ALEMANHA.
    const Execucao relacao = Executa("listas relacionar \" Alemanha \" alemanha" + listas);
    EXPECT_EQ(relacao.saida, 0) << relacao.err;
    EXPECT_EQ(relacao.out, "Relacionamento incluído: Alemanha <--> ALEMANHA\n");

    const Execucao mostradas = Executa("listas mostrar --json" + listas);
    EXPECT_NE(mostradas.out.find("\"Marcas\": [\"TAURUS\", \"RUGER\"]"), std::string::npos)
        << mostradas.out;
    EXPECT_NE(
        mostradas.out.find("\"Especies\": [\"PISTOLA\", \"REVÓLVER\", \"ESPINGARDA CAL. 12\"]"),
        std::string::npos);
    EXPECT_NE(mostradas.out.find("\"Deutschland <--> ALEMANHA\", \"Alemanha <--> ALEMANHA\""),
              std::string::npos);

    // In turn: a list that this command does not extend, a value that is blank once trimmed, an
    // official name that is not among the countries, and a missing value.
    for (const std::string errado : {"listas incluir Paises X", "listas incluir Marcas \"  \"",
                                     "listas relacionar X FRANCA", "listas incluir Marcas"}) {
        EXPECT_EQ(Executa(errado + listas).saida, 2) << errado;
    }
}

TEST_F(Cli, ListasMesclarAddsTheOtherListsEntriesThatOursLack) {
    const std::string listas = " --listas " + Aspas(listas_);
    // Gives our lists an entry that the other file has only with blanks around it, so the merge
    // must recognise " RUGER " as already there.
    ASSERT_EQ(Executa("listas incluir Marcas RUGER" + listas).saida, 0);
    // The lists of a newer version: ours less the user's addition, and entries of their own,
    // some of which ours already hold trimmed, some twice, a blank one.
    ListasReferencia outras;
    outras.ListaPaises.Define({"BRASIL", "FRANCA", "ALEMANHA"});
    // "France <--> FRANCA" names a country that our list gets from this same merge. It is
    // accepted, so the countries have to be added before the relations are checked.
    outras.ListaPRelacionados.Define(
        {"Deutschland <--> ALEMANHA", "Allemagne <--> ALEMANHA", "France <--> FRANCA"});
    outras.ListaUf.Define({"SP", "RJ"});
    // Only CBC is new, and it is taken once: " RUGER " equals ours when trimmed, the second CBC
    // finds the first, and the blank entry is passed over without a refusal.
    outras.ListaMarcas.Define({"TAURUS", " RUGER ", "CBC", "CBC", "  "});
    outras.ListaEspecies.Define({"PISTOLA"});
    outras.ListaModelos.Define({});
    outras.ListaCalibres.Define({"9X19MM", ".40 S&W"});
    const fs::path outro = pasta_ / "Versão nova" / "Listas.lst";
    fs::create_directories(outro.parent_path());
    SalvaLista(outras, outro);

    const Execucao mesclada = Executa("listas mesclar " + Aspas(outro) + listas);
    EXPECT_EQ(mesclada.saida, 0) << mesclada.err;
    // The total is 1+2+1+1+1 = 6. Lists that received nothing, here Especies and Modelos, are left
    // out of the brackets.
    EXPECT_EQ(mesclada.out, "Incluídas 6 entradas de " + Utf8(outro) +
                                " (Paises.TXT 1, PRelacionados.txt 2, UF.txt 1, Marcas.txt 1, "
                                "Calibres.txt 1).\n");
    const Execucao mostradas = Executa("listas mostrar --json" + listas);
    for (const std::string esperado :
         {"\"Paises\": [\"BRASIL\", \"ALEMANHA\", \"FRANCA\"]",
          "\"PRelacionados\": [\"Deutschland <--> ALEMANHA\", \"Allemagne <--> ALEMANHA\", "
          "\"France <--> FRANCA\"]",
          "\"Uf\": [\"SP\", \"RJ\"]", "\"Marcas\": [\"TAURUS\", \"RUGER\", \"CBC\"]",
          "\"Especies\": [\"PISTOLA\", \"REVÓLVER\"]", "\"Calibres\": [\"9X19MM\", \".40 S&W\"]"}) {
        EXPECT_NE(mostradas.out.find(esperado), std::string::npos) << esperado << "\n"
                                                                   << mostradas.out;
    }

    // Once merged, a second merge changes nothing, not even the file.
    const std::string antes = LeArquivo(listas_);
    const Execucao repetida = Executa("listas mesclar " + Aspas(outro) + listas);
    EXPECT_EQ(repetida.saida, 0);
    EXPECT_EQ(repetida.out,
              "As listas já têm todas as entradas de " + Utf8(outro) + ": nada foi incluído.\n");
    EXPECT_EQ(LeArquivo(listas_), antes);

    // Another file that is missing or damaged: said, and our lists stay as they are.
    const fs::path danificado = pasta_ / "danificado.lst";
    EscreveArquivo(danificado, "TZLB isto não é um arquivo de listas");
    // The third command gives no file at all. In each of the three cases the exit status is 2 and
    // something has to be said.
    for (const std::string& errado :
         {"listas mesclar " + Aspas(pasta_ / "nenhum.lst") + listas,
          "listas mesclar " + Aspas(danificado) + listas, "listas mesclar" + listas}) {
        const Execucao falha = Executa(errado);
        EXPECT_EQ(falha.saida, 2) << errado;
        EXPECT_FALSE(falha.err.empty()) << errado;
    }
    EXPECT_EQ(LeArquivo(listas_), antes);
}

// A refused entry does not stop the merge: the good ones are added and saved, each refused one is
// named on the error output, and the exit status is 1 instead of 0.
TEST_F(Cli, ListasMesclarChecksEveryEntryAsAnAdditionAndNamesEachOneRefused) {
    const std::string listas = " --listas " + Aspas(listas_);
    ListasReferencia outras;
    outras.ListaPaises.Define({"BRASIL", "FRANCA", std::string(200, 'P')});
    // Of the six relations two are good. The others have an unknown country, no official name, two
    // separators or none. "Brasilien <--> brasil" counts as good because the country is found in
    // any letter case.
    outras.ListaPRelacionados.Define({"Frankreich <--> FRANCA", "FOO <--> NAOEXISTE", "X <--> ",
                                      "A <--> B <--> C", "Sem separador", "Brasilien <--> brasil"});
    outras.ListaUf.Define({"RJ", "ABCDEFGHIJKLM"});
    outras.ListaMarcas.Define({"CBC", "MARCA;X", "MARCA LONGA DEMAIS"});
    outras.ListaEspecies.Define({"FUZIL\tX"});
    outras.ListaModelos.Define({});
    outras.ListaCalibres.Define({".40 S&W"});
    const fs::path outro = pasta_ / "outras.lst";
    SalvaLista(outras, outro);

    const Execucao mesclada = Executa("listas mesclar " + Aspas(outro) + listas);
    EXPECT_EQ(mesclada.saida, 1);
    // Nine are refused: one country, four relations, one state, two brands and one kind of weapon.
    // The six added are FRANCA, the two relations, RJ, CBC and .40 S&W.
    EXPECT_EQ(mesclada.out, "Incluídas 6 entradas de " + Utf8(outro) +
                                " (Paises.TXT 1, PRelacionados.txt 2, UF.txt 1, Marcas.txt 1, "
                                "Calibres.txt 1; 9 entradas recusadas).\n");
    // Some of these texts stop in the middle of the message, so the end of it is free to change.
    // "MARCA LONGA DEMAIS" has 18 characters, over the 15 that the brand field keeps.
    for (const std::string& recusa :
         {"Entrada recusada em Paises.TXT: \"" + std::string(200, 'P') +
              "\": O valor tem 200 caracteres, mas o campo PAIS_COMPRADOR dos registros "
              "guarda só 30: nenhum registro teria esse valor.\n",
          std::string("Entrada recusada em PRelacionados.txt: \"FOO <--> NAOEXISTE\": O nome "
                      "oficial \"NAOEXISTE\" não está na lista de países.\n"),
          std::string("Entrada recusada em PRelacionados.txt: \"X <--> \": O relacionamento "
                      "não tem o nome oficial do país.\n"),
          std::string("Entrada recusada em PRelacionados.txt: \"A <--> B <--> C\": O "
                      "relacionamento tem mais de um \" <--> \""),
          std::string("Entrada recusada em PRelacionados.txt: \"Sem separador\": O "
                      "relacionamento não tem o nome oficial do país.\n"),
          std::string("Entrada recusada em UF.txt: \"ABCDEFGHIJKLM\": O valor tem 13 "
                      "caracteres, mas o campo UF_COMPRADOR dos registros guarda só 2"),
          std::string("Entrada recusada em Marcas.txt: \"MARCA;X\": O valor tem \";\""),
          std::string("Entrada recusada em Marcas.txt: \"MARCA LONGA DEMAIS\": O valor tem 18 "
                      "caracteres"),
          std::string("Entrada recusada em Especies.txt: \"FUZIL\tX\": O valor tem um "
                      "caractere de controle")}) {
        EXPECT_NE(mesclada.err.find(recusa), std::string::npos) << recusa << "\n" << mesclada.err;
    }
    const Execucao mostradas = Executa("listas mostrar --json" + listas);
    // The merged relation keeps "brasil" as the other file spells it, unlike "listas relacionar",
    // which writes the country as the list has it.
    for (const std::string esperado :
         {"\"Paises\": [\"BRASIL\", \"ALEMANHA\", \"FRANCA\"]",
          "\"PRelacionados\": [\"Deutschland <--> ALEMANHA\", \"Frankreich <--> FRANCA\", "
          "\"Brasilien <--> brasil\"]",
          "\"Uf\": [\"SP\", \"RJ\"]", "\"Marcas\": [\"TAURUS\", \"CBC\"]",
          "\"Especies\": [\"PISTOLA\", \"REVÓLVER\"]"}) {
        EXPECT_NE(mostradas.out.find(esperado), std::string::npos) << esperado << "\n"
                                                                   << mostradas.out;
    }

    // Nothing left to add but the refused: said, exit 1, the lists as they were.
    const std::string antes = LeArquivo(listas_);
    const Execucao repetida = Executa("listas mesclar " + Aspas(outro) + listas);
    // The same nine are refused again, as nothing about them is remembered. Being refused is
    // enough for exit status 1, even though there was nothing left to add.
    EXPECT_EQ(repetida.saida, 1);
    EXPECT_EQ(repetida.out, "Nada foi incluído de " + Utf8(outro) + " (9 entradas recusadas).\n");
    EXPECT_EQ(LeArquivo(listas_), antes);
}

#ifndef _WIN32
// Nine processes change the same "Listas.lst" at once. Each one reads the lists, adds to them and
// saves the whole file, so without a lock around these steps one could save over what another had
// just added.
TEST_F(Cli, ManyCopiesAddingAtOnceLoseNothing) {
    std::string comandos;
    for (int i = 0; i < 8; ++i) {
        comandos += Aspas(QUENVARA_CLI) + " listas incluir Marcas MARCA" + std::to_string(i) +
                    " --listas " + Aspas(listas_) + " >/dev/null & ";
    }
    // And a merge of another file's lists at the same time.
    ListasReferencia outras;
    // Every list is set, here to nothing, so that the file to merge differs from ours only by the
    // two brands defined below.
    for (const ListaArquivada& lista : kListasArquivadas)
        (outras.*lista.membro).Define({});
    outras.ListaMarcas.Define({"OUTRA1", "OUTRA2"});
    const fs::path outro = pasta_ / "outro.lst";
    SalvaLista(outras, outro);
    comandos += Aspas(QUENVARA_CLI) + " listas mesclar " + Aspas(outro) + " --listas " +
                Aspas(listas_) + " >/dev/null & ";
    // The "&" after each command starts them side by side, and "wait" holds the shell until all
    // are done. A plain "wait" returns 0 whatever the commands returned, so their success is
    // judged by the lists below.
    ASSERT_EQ(ExecutaNoShell(comandos + "wait"), 0);
    const Execucao mostradas = Executa("listas mostrar --listas " + Aspas(listas_));
    for (int i = 0; i < 8; ++i) {
        // The line ends on both sides make this a whole entry: a longer name that merely contains
        // the text would not match.
        EXPECT_NE(mostradas.out.find("\nMARCA" + std::to_string(i) + "\n"), std::string::npos)
            << mostradas.out;
    }
    // The order of the other additions depends on which process came first, but these two come
    // from one merge and are saved together, so they have to be neighbours.
    EXPECT_NE(mostradas.out.find("\nOUTRA1\nOUTRA2\n"), std::string::npos) << mostradas.out;
    // One brand from the constructor, eight added and two merged make 11. The exact count also
    // shows that no entry was added twice.
    EXPECT_NE(mostradas.out.find("== Marcas (11)\n"), std::string::npos) << mostradas.out;
}
#endif

TEST_F(Cli, GerarWritesTheImportFileAndExtrairShowsWhatIsInside) {
    // The example has a brand error, so no import file is made and the exit status is 1; the
    // arguments themselves are in order, which would otherwise give 2.
    const Execucao recusado = Executa("gerar " + Aspas(pequeno_) + " " + Aspas(pasta_.Caminho()) +
                                      " --listas " + Aspas(listas_));
    EXPECT_EQ(recusado.saida, 1);
    EXPECT_NE(recusado.err.find("O arquivo não poderá ser salvo enquanto existirem erros!"),
              std::string::npos);

    const std::string valido = std::string(QUENVARA_EXEMPLOS) + "/vendas_validas.csv";
    const Execucao gerado = Executa("gerar " + Aspas(valido) + " " + Aspas(pasta_.Caminho()) +
                                    " --listas " + Aspas(QUENVARA_LISTAS_LST));
    ASSERT_EQ(gerado.saida, 0) << gerado.err;
    const fs::path vld = pasta_ / "TORVANEXA_20_03_2024.vld";
    // The standard output is the path of the new file and nothing else, so a script can use it
    // directly.
    EXPECT_EQ(gerado.out, Utf8(vld) + "\n");
    ASSERT_TRUE(fs::exists(vld));

    const fs::path extraido = pasta_ / "extraido";
    const Execucao extrair = Executa("extrair " + Aspas(vld) + " " + Aspas(extraido));
    EXPECT_EQ(extrair.saida, 0) << extrair.err;
    EXPECT_EQ(extrair.out, "temp.1\ntemp.2\ntemp.3\ntemp.4\ntemp.5\ntemp.6\n");
    const std::string linhas = LeArquivo(extraido / "temp.1");
    EXPECT_EQ(linhas.size(), 14u * 489u);  // 13 records and the empty row, 487 + CR LF each

    // A record file in place of an import file: the extraction fails with status 2 and a message.
    const Execucao lixo = Executa("extrair " + Aspas(valido) + " " + Aspas(extraido));
    EXPECT_EQ(lixo.saida, 2);
    EXPECT_NE(lixo.err.find("Erro: "), std::string::npos);
}

// The accented names go through each place where a path can stand: the record file, the lists, the
// destination, and the messages. The names are UTF-8 literals and reach the shell as UTF-8, on
// Windows by way of the wide command line.
TEST_F(Cli, FoldersWithAccentedNamesPassThroughTheCommandLine) {
    const fs::path pasta = pasta_.Caminho() / fs::path(u8"Vendas de Março") / fs::path(u8"Ação");
    const fs::path destino = pasta / fs::path(u8"Exportação");
    fs::create_directories(destino);
    const fs::path registros = pasta / fs::path(u8"vendas válidas.csv");
    fs::copy_file(fs::path(QUENVARA_EXEMPLOS) / "vendas_validas.csv", registros);
    fs::copy_file(fs::path(QUENVARA_LISTAS_LST), pasta / "Listas.lst");

    const Execucao json = Executa("verificar --json --listas " + Aspas(pasta / "Listas.lst") + " " +
                                  Aspas(registros));
    EXPECT_EQ(json.saida, 0) << json.err;
    // "arquivo" is the first key, so the start of the document shows the path as the program
    // received it, with its accents whole.
    EXPECT_EQ(json.out.rfind("{\n  \"arquivo\": \"" + Json(Utf8(registros)) + "\",\n", 0), 0u)
        << json.out.substr(0, 200);

    const Execucao gerado = Executa("gerar " + Aspas(registros) + " " + Aspas(destino) +
                                    " --listas " + Aspas(pasta / "Listas.lst"));
    ASSERT_EQ(gerado.saida, 0) << gerado.err;
    EXPECT_EQ(gerado.out, Utf8(destino / "TORVANEXA_20_03_2024.vld") + "\n");
    EXPECT_TRUE(fs::is_regular_file(destino / "TORVANEXA_20_03_2024.vld"));

    // The destination exists, so the failure can only concern the import file, and its accented
    // name has to be legible in the message.
    const Execucao faltando =
        Executa("extrair " + Aspas(pasta / fs::path(u8"não há.vld")) + " " + Aspas(destino));
    EXPECT_EQ(faltando.saida, 2);
    EXPECT_NE(faltando.err.find(Utf8(pasta / fs::path(u8"não há.vld"))), std::string::npos)
        << faltando.err;
}

// Ties the shipped examples to the shipped lists: a change in either that makes the valid sales
// fail, or lets the faulty ones pass, shows here.
TEST_F(Cli, ShippedExamplesAndListsAgree) {
    const std::string exemplos = QUENVARA_EXEMPLOS;
    const Execucao validas = Executa("verificar " + Aspas(exemplos + "/vendas_validas.csv") +
                                     " --listas " + Aspas(QUENVARA_LISTAS_LST));
    EXPECT_EQ(validas.saida, 0) << validas.out;
    const Execucao erros = Executa("verificar " + Aspas(exemplos + "/vendas_com_erros.csv") +
                                   " --listas " + Aspas(QUENVARA_LISTAS_LST));
    EXPECT_EQ(erros.saida, 1);
    // The codes are looked for one by one, in any order and number, so the example may gain
    // further errors without a change here.
    for (const std::string codigo :
         {"(código 1)", "(código 2)", "(código 3)", "(código 4)", "(código 5)", "(código 6)",
          "(código 7)", "(código 21)", "(código 23)", "(código 28)"}) {
        EXPECT_NE(erros.out.find(codigo), std::string::npos) << codigo << "\n" << erros.out;
    }
}

// --- What the program writes and reads never harms what is already there ------------------

TEST_F(Cli, AReportIsNeverWrittenOverTheRecordFile) {
    const fs::path vendas = pasta_ / "vendas.csv";
    const std::string texto = LeArquivo(pequeno_);
    EscreveArquivo(vendas, texto);
    // The folder has to exist, because on POSIX systems a path through "sub/.." only leads
    // anywhere if "sub" is there.
    fs::create_directory(pasta_ / "sub");
    // Three ways to name one file: the same path, a detour through another folder, and a hard
    // link. Comparing the texts of the paths would catch only the first, so the program has to
    // compare the files themselves.
    std::vector<fs::path> nomes = {vendas, pasta_ / "sub" / ".." / "vendas.csv"};
    std::error_code erro;
    // Not every file system has hard links. With the error_code the call does not throw, and the
    // name is then left out of the cases.
    fs::create_hard_link(vendas, pasta_ / "elo.csv", erro);
    if (!erro) nomes.push_back(pasta_ / "elo.csv");
    for (const fs::path& relatorio : nomes) {
        SCOPED_TRACE(Utf8(relatorio));
        const Execucao e = Executa("verificar " + Aspas(vendas) + " --listas " + Aspas(listas_) +
                                   " --relatorio " + Aspas(relatorio));
        EXPECT_EQ(e.saida, 2);
        EXPECT_NE(e.err.find("não pode ser gravado sobre o arquivo de vendas"), std::string::npos)
            << e.err;
        EXPECT_EQ(LeArquivo(vendas), texto);
    }
}

TEST_F(Cli, ReportDashGoesToStandardOutput) {
    const Execucao e =
        Executa("verificar " + Aspas(pequeno_) + " --listas " + Aspas(listas_) + " --relatorio -");
    EXPECT_EQ(e.saida, 1) << e.err;
    // The spreadsheet's bytes alone (Windows-1252, CR LF), not the text report.
    EXPECT_EQ(e.out,
              LinhasLf(std::string("Registro;Código;Erro;Campo;Valor\r\n"
                                   "2;3;A Marca 'taurus' não foi encontrada na listagem;MARCA_ARMA;"
                                   "taurus\r\n"
                                   ";;A linha 2 do arquivo não tem os 24 campos e foi ignorada: "
                                   "essa venda não estará no arquivo de importação.;;\r\n"_cp)));
    // The program runs in the test's own working folder, so a "-" taken for a file name would have
    // left its file there.
    EXPECT_FALSE(fs::exists(fs::current_path() / "-"));
}

#ifndef _WIN32
// A named pipe and a folder are given as targets of two commands that save. The program has to
// refuse them by what they are: opening a pipe for writing, for instance, waits until somebody
// reads from it.
TEST_F(Cli, SavesRefuseATargetThatIsNoPlainFile) {
    const fs::path fifo = pasta_ / "fila";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(pasta_ / "pasta.csv");
    for (const fs::path& alvo : {fifo, pasta_ / "pasta.csv"}) {
        SCOPED_TRACE(Utf8(alvo));
        const Execucao relatorio = Executa("verificar " + Aspas(pequeno_) + " --listas " +
                                           Aspas(listas_) + " --relatorio " + Aspas(alvo));
        EXPECT_EQ(relatorio.saida, 2);
        EXPECT_NE(relatorio.err.find(Utf8(alvo)), std::string::npos) << relatorio.err;
        const Execucao empacotar =
            Executa("listas empacotar " + Aspas(pasta_.Caminho()) + " " + Aspas(alvo));
        EXPECT_EQ(empacotar.saida, 2);
    }
    // A save that moved a finished file into place would leave a plain file under this name. The
    // type shows that the pipe is still the one made above.
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(pasta_ / "pasta.csv"));
}
#endif

TEST_F(Cli, SkippedOrStoppedReadingIsNoSuccess) {
    // Every record of the file passes; its second line lacks fields.
    EscreveArquivo(pasta_ / "curta.csv", Registros({{}}) + "01;1;TAURUS\r\n" + Registros({{}}));
    const std::string curta = Aspas(pasta_ / "curta.csv") + " --listas " + Aspas(listas_);
    struct Caso {
        std::string opcoes;
        bool interrompida;
    };
    for (const Caso& caso : std::vector<Caso>{{"", false}, {" --parar", true}}) {
        SCOPED_TRACE(caso.opcoes);
        EXPECT_EQ(Executa("verificar " + curta + caso.opcoes).saida, 1);
        const Execucao json = Executa("verificar --json " + curta + caso.opcoes);
        EXPECT_EQ(json.saida, 1);
        EXPECT_NE(json.out.find(std::string("\"linhas_ignoradas\": [2],\n  "
                                            "\"leitura_interrompida\": ") +
                                (caso.interrompida ? "true" : "false") + ",\n"),
                  std::string::npos)
            << json.out;
    }
    // A whole file without a record line is no success either.
    EscreveArquivo(pasta_ / "texto.csv", "isto não é um arquivo de vendas\r\n"_cp);
    // The text has no line with 24 fields. There is no error to report, but no sale was checked
    // either, so 0 would mislead.
    EXPECT_EQ(
        Executa("verificar " + Aspas(pasta_ / "texto.csv") + " --listas " + Aspas(listas_)).saida,
        1);
    // Nothing skipped: the key says so.
    EscreveArquivo(pasta_ / "inteiro.csv", Registros({{}}));
    const Execucao inteiro = Executa("verificar --json " + Aspas(pasta_ / "inteiro.csv") +
                                     " --listas " + Aspas(listas_));
    EXPECT_EQ(inteiro.saida, 0);
    EXPECT_NE(inteiro.out.find("\"linhas_ignoradas\": [],\n  \"leitura_interrompida\": false,\n"),
              std::string::npos)
        << inteiro.out;
}

TEST_F(Cli, TheCsvReportEndsWithTheLinesLeftOut) {
    // Every record passes; the second line lacks fields.
    EscreveArquivo(pasta_ / "curta.csv", Registros({{}}) + "01;1;TAURUS\r\n" + Registros({{}}));
    const std::string curta = Aspas(pasta_ / "curta.csv") + " --listas " + Aspas(listas_);
    struct Caso {
        std::string opcoes;
        std::string_view linha;
    };
    for (const Caso& caso : std::vector<Caso>{
             {"",
              ";;A linha 2 do arquivo não tem os 24 campos e foi ignorada: essa venda não estará "
              "no arquivo de importação.;;\r\n"_cp},
             {" --parar",
              ";;A leitura foi interrompida na linha 2: as linhas seguintes não foram lidas e não "
              "estarão no arquivo de importação.;;\r\n"_cp}}) {
        SCOPED_TRACE(caso.opcoes);
        // Built with += because the parts are Windows-1252 texts, and kept apart from the loop's
        // row, which is the only part that differs.
        std::string esperado;
        esperado += "Registro;Código;Erro;Campo;Valor\r\n"_cp;
        esperado += caso.linha;
        const fs::path csv = pasta_ / "erros.csv";
        EXPECT_EQ(Executa("verificar " + curta + caso.opcoes + " --relatorio " + Aspas(csv)).saida,
                  1);
        EXPECT_EQ(LeArquivo(csv), esperado);
        const Execucao saida = Executa("verificar " + curta + caso.opcoes + " --relatorio -");
        // The same report on the standard output, where on Windows the line ends were changed as
        // the output was read.
        EXPECT_EQ(saida.out, LinhasLf(esperado));
    }
}

TEST_F(Cli, GerarWritesNothingWhenALineWasSkippedUnlessTold) {
    const std::string valido = LeArquivo(fs::path(QUENVARA_EXEMPLOS) / "vendas_validas.csv");
    // The added line has three fields and a quote mark that nothing closes. It is the last line,
    // so no record follows that the open quote could draw in, and the sales before it all pass.
    EscreveArquivo(pasta_ / "vendas.csv", valido + "01;1;TAURUS\"\r\n");
    const fs::path saida = pasta_ / "saida";
    fs::create_directory(saida);
    const std::string argumentos = Aspas(pasta_ / "vendas.csv") + " " + Aspas(saida) +
                                   " --listas " + Aspas(QUENVARA_LISTAS_LST);
    // Refused with status 1 and not 2: the command was right, but the file is incomplete. The
    // message names the option that allows it.
    const Execucao recusado = Executa("gerar " + argumentos);
    EXPECT_EQ(recusado.saida, 1);
    EXPECT_NE(recusado.err.find("--ignorar-linhas-curtas"), std::string::npos) << recusado.err;
    EXPECT_TRUE(fs::is_empty(saida));

    // With the option the short line is left out and the import file is made from the sales that
    // remain.
    const Execucao gerado = Executa("gerar " + argumentos + " --ignorar-linhas-curtas");
    EXPECT_EQ(gerado.saida, 0) << gerado.err;
    EXPECT_TRUE(fs::is_regular_file(saida / "TORVANEXA_20_03_2024.vld"));
}

// The command line with what `gerar` makes of a record file.
class CliGerar : public Cli {
  protected:
    // The records of the import file `gerar` wrote into a folder of its own, or -1 when it wrote
    // nothing there.
    int RegistrosGerados(const fs::path& arquivo, const std::string& opcoes, Execucao& execucao) {
        const fs::path pasta = pasta_ / "gerado";
        // A test calls this twice with different options. Without the cleaning, the file written
        // by the first call would count as the second one's result.
        fs::remove_all(pasta);
        fs::create_directories(pasta / "saida");
        execucao = Executa("gerar " + Aspas(arquivo) + " " + Aspas(pasta / "saida") + " --listas " +
                           Aspas(listas_) + opcoes);
        if (fs::is_empty(pasta / "saida")) return -1;
        // The folder was empty before the run, so what it holds now is the file just written, and
        // its name, which depends on the dates, need not be known.
        const fs::path vld = fs::directory_iterator(pasta / "saida")->path();
        // A value of its own, so that a file that cannot be unpacked is not confused with one that
        // was not written; no test expects -2.
        if (Executa("extrair " + Aspas(vld) + " " + Aspas(pasta / "extraido")).saida != 0) {
            return -2;
        }
        // 487 characters and CR LF a record, and the empty row after the last.
        return static_cast<int>(fs::file_size(pasta / "extraido" / "temp.1") / 489) - 1;
    }
};

// A record line whose data goes beyond what its record keeps: after the 24th field (as the
// splitting counts fields) or after a byte 0, a byte above 32 other than ";".
struct CasoDadosIgnorados {
    // Also the name of the test, so it may hold only letters and digits and must differ from the
    // other cases.
    const char* nome;
    std::string texto;
    std::string listadas;   // "linhas_com_dados_ignorados"
    std::string relatorio;  // a line of the text report, or empty
    int saida;              // of verificar
    int registros;          // in the import file gerar writes when told to
};

// GoogleTest finds this by the type of its argument, so it has to be in the same namespace. It
// prints the name alone; otherwise a failure would show the raw bytes of the case, with the zero
// bytes in them.
void PrintTo(const CasoDadosIgnorados& caso, std::ostream* saida) {
    *saida << caso.nome;
}

// Brings together the commands of CliGerar and a parameter of GoogleTest, so each case runs with a
// temporary folder of its own.
class CliDadosIgnorados : public CliGerar,
                          public ::testing::WithParamInterface<CasoDadosIgnorados> {};

TEST_P(CliDadosIgnorados, AreListedFailVerificarAndAreGeneratedOnlyWhenTold) {
    const CasoDadosIgnorados& caso = GetParam();
    const fs::path arquivo = pasta_ / "vendas.csv";
    EscreveArquivo(arquivo, caso.texto);
    const std::string argumentos = Aspas(arquivo) + " --listas " + Aspas(listas_);

    const Execucao json = Executa("verificar --json " + argumentos);
    EXPECT_EQ(json.saida, caso.saida);
    EXPECT_NE(json.out.find("\"linhas_com_dados_ignorados\": " + caso.listadas + ",\n"),
              std::string::npos)
        << json.out;
    const Execucao texto = Executa("verificar " + argumentos);
    EXPECT_EQ(texto.saida, caso.saida);
    // An empty text means that nothing may be said: blanks and empty fields that are passed over
    // must not be reported as lost data.
    if (!caso.relatorio.empty()) {
        EXPECT_NE(texto.out.find(caso.relatorio), std::string::npos) << texto.out;
    } else {
        EXPECT_EQ(texto.out.find("foram ignorados"), std::string::npos) << texto.out;
    }

    // Short lines are let through: what is looked at here is the data of the records' lines.
    Execucao gerar;
    // The return value tells whether something was written and `gerar` keeps the output of that
    // run. The later checks of `gerar` refer to the latest call, which fills it anew.
    const int semOpcao = RegistrosGerados(arquivo, " --ignorar-linhas-curtas", gerar);
    // For a case that loses no data, `gerar` has to write its records without a further option,
    // and the rest of the test, about the refusal, does not apply.
    if (caso.saida == 0) {
        EXPECT_EQ(semOpcao, caso.registros) << gerar.err;
        return;
    }
    EXPECT_EQ(semOpcao, -1);
    EXPECT_EQ(gerar.saida, 1);
    EXPECT_NE(gerar.err.find("Linhas com dados ignorados: "), std::string::npos) << gerar.err;
    EXPECT_NE(gerar.err.find("--ignorar-dados-perdidos"), std::string::npos) << gerar.err;
    // Both options are needed together here, as each lifts one reason for refusing: short lines
    // and lost data.
    EXPECT_EQ(RegistrosGerados(arquivo, " --ignorar-linhas-curtas --ignorar-dados-perdidos", gerar),
              caso.registros)
        << gerar.err;
    EXPECT_EQ(gerar.saida, 0);
}

// The fixture's record that passes, without its line end.
std::string RegistroValido() {
    // The last two characters are the CR LF that Registros puts after each record; without them a
    // case can add its own data to the line.
    const std::string linha = Registros({{}});
    return linha.substr(0, linha.size() - 2);
}

// Texts with a byte 0 inside are built with an explicit length, since a plain literal would end
// there: "CLIENTE\0 DOIS" has 13 characters. In the case of the 30th field, four fields after the
// 24th are empty, one is blank and X is the sixth. A byte 0 in place of a line break makes two
// records one line, so only one is generated. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Linhas, CliDadosIgnorados,
    ::testing::Values(
        CasoDadosIgnorados{"AByte0ForALineBreak",
                           RegistroValido() + std::string(1, '\0') + RegistroValido() + "\r\n",
                           "[1]", "Linha 1: dados depois de um byte 0 foram ignorados.\n", 1, 1},
        CasoDadosIgnorados{"AByte0InTheBuyersName",
                           Registros({{{24, std::string("CLIENTE\0 DOIS", 13)}}}), "[1]",
                           "Linha 1: dados depois de um byte 0 foram ignorados.\n", 1, 1},
        CasoDadosIgnorados{"DataInA25thField", RegistroValido() + ";EXTRA\r\n", "[1]",
                           "Linha 1: dados depois do 24º campo foram ignorados.\n", 1, 1},
        CasoDadosIgnorados{"DataInA30thField",
                           Registros({{}}) + RegistroValido() + ";;;;; \t;X\r\n", "[2]",
                           "Linha 2: dados depois do 24º campo foram ignorados.\n", 1, 2},
        CasoDadosIgnorados{"BothInOneLineNamesTheFirst",
                           RegistroValido() + ";X" + std::string(1, '\0') + "Y\n", "[1]",
                           "Linha 1: dados depois do 24º campo foram ignorados.\n", 1, 1},
        CasoDadosIgnorados{"AfterAShortLineTheLinesOwnNumber",
                           "curta\r\n" + Registros({{}}) + RegistroValido() + ";X\r\n", "[3]",
                           "Linha 3: dados depois do 24º campo foram ignorados.\n", 1, 2},
        // Nothing is lost: blank fields after the 24th, blanks and ";" after a byte 0, a ";"
        // that a quote mark keeps inside the 24th field.
        CasoDadosIgnorados{"BlankFieldsAfterThe24th", RegistroValido() + "; ;\t;;\r\n", "[]", "", 0,
                           1},
        CasoDadosIgnorados{"OnlyBlanksAfterAByte0",
                           RegistroValido() + std::string("\0 ;\t\0;", 6) + "\r\n", "[]", "", 0, 1},
        CasoDadosIgnorados{"AQuoteKeepsTheRestInThe24thField", Registros({{{24, "D'AVILA;X"}}}),
                           "[]", "", 0, 1}),
    [](const auto& info) { return std::string(info.param.nome); });

// Characters Windows-1252 lacks, in a file saved as UTF-8 or UTF-16: the records and fields that
// hold the "?" they became are named, verificar fails and gerar writes only when told.
struct CasoSubstituidos {
    const char* nome;
    std::string bytes;
    std::string campos;  // "campos_com_caracteres_substituidos"
    // Counted in characters of the file, not in fields: two in the same field count twice but name
    // the field once. Zero also means that the case has to succeed.
    int substituidos;
    std::string relatorio;  // a line of the text report, or empty
};

void PrintTo(const CasoSubstituidos& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class CliSubstituidos : public CliGerar, public ::testing::WithParamInterface<CasoSubstituidos> {};

TEST_P(CliSubstituidos, AreNamedFailVerificarAndAreGeneratedOnlyWhenTold) {
    const CasoSubstituidos& caso = GetParam();
    const fs::path arquivo = pasta_ / "vendas.csv";
    EscreveArquivo(arquivo, caso.bytes);
    const std::string argumentos = Aspas(arquivo) + " --listas " + Aspas(listas_);
    // The expected status follows from the count and not from the named fields, because a
    // character replaced beyond a field's width is lost all the same.
    const int saida = caso.substituidos > 0 ? 1 : 0;

    const Execucao json = Executa("verificar --json " + argumentos);
    EXPECT_EQ(json.saida, saida);
    EXPECT_NE(json.out.find("\"campos_com_caracteres_substituidos\": " + caso.campos + ",\n"),
              std::string::npos)
        << json.out;
    EXPECT_NE(
        json.out.find("\"caracteres_substituidos\": " + std::to_string(caso.substituidos) + ",\n"),
        std::string::npos)
        << json.out;
    const Execucao texto = Executa("verificar " + argumentos);
    EXPECT_EQ(texto.saida, saida);
    if (!caso.relatorio.empty()) {
        EXPECT_NE(texto.out.find(caso.relatorio), std::string::npos) << texto.out;
    }

    Execucao gerar;
    // Without options, as these files have no short line. In each case two records are expected
    // once the file is written, since the "?" only changes a field and does not remove a record.
    const int semOpcao = RegistrosGerados(arquivo, "", gerar);
    if (saida == 0) {
        EXPECT_EQ(semOpcao, 2) << gerar.err;
        return;
    }
    EXPECT_EQ(semOpcao, -1);
    EXPECT_EQ(gerar.saida, 1);
    EXPECT_NE(gerar.err.find("--ignorar-dados-perdidos"), std::string::npos) << gerar.err;
    EXPECT_EQ(RegistrosGerados(arquivo, " --ignorar-dados-perdidos", gerar), 2) << gerar.err;
}

// Two records that pass, the second's buyer named `nome` and town `municipio`, as UTF-8 text.
std::string DoisRegistrosUtf8(const std::string& nome, const std::string& municipio = "CAMPINAS") {
    std::string texto;
    // The record is turned into UTF-8 one character at a time, with marks in fields 24 and 15. The
    // real texts are UTF-8 already and go in afterwards; passing them through the conversion would
    // encode them twice.
    for (char c : Registros({{}, {{24, "@N"}, {15, "@M"}}}))
        AcrescentaUtf8(texto, c);
    texto.replace(texto.find("@N"), 2, nome);
    texto.replace(texto.find("@M"), 2, municipio);
    return texto;
}

// Declared here because the function below uses it and its definition comes further down.
std::string Utf16(const std::u16string& texto, bool bigEndian);

// The same records saved as UTF-16LE, the second buyer named `nome`.
std::string DoisRegistrosUtf16(const std::u16string& nome) {
    const std::string texto = Registros({{}, {{24, "@N"}}});
    std::u16string largo(texto.begin(), texto.end());  // plain ASCII
    // Replaced after the widening, because the new name may hold characters that a one-byte text
    // cannot.
    largo.replace(largo.find(u"@N"), 2, nome);
    return Utf16(largo, false);
}

// In the first case the name loses two characters and the town one: 3 in all, in two fields,
// listed in the order of the columns. In the case beyond the width, 5 letters, 50 blanks and an X
// stand before the snowman, so it is cut off with the end of the name. The accented letter of the
// last case exists in Windows-1252 and replaces nothing.
INSTANTIATE_TEST_SUITE_P(
    Arquivos, CliSubstituidos,
    ::testing::Values(
        CasoSubstituidos{"Utf8InTwoFields",
                         DoisRegistrosUtf8("MARIA \u2603 \u0141UKASZ", "CAMP\U0001F600NAS"),
                         "[{\"registro\": 2, \"campo\": \"MUNICIPIO_COMPRADOR\"}, "
                         "{\"registro\": 2, \"campo\": \"NOME_CLIENTE\"}]",
                         3, "Registro 2, NOME_CLIENTE: "},
        CasoSubstituidos{"Utf8WithTheMark", "\xEF\xBB\xBF" + DoisRegistrosUtf8("MARIA \u2603"),
                         "[{\"registro\": 2, \"campo\": \"NOME_CLIENTE\"}]", 1,
                         "Registro 2, NOME_CLIENTE: "},
        CasoSubstituidos{"Utf16LittleEndian", DoisRegistrosUtf16(u"MARIA \u0141UKASZ"),
                         "[{\"registro\": 2, \"campo\": \"NOME_CLIENTE\"}]", 1,
                         "Registro 2, NOME_CLIENTE: "},
        // Past the field's width the "?" reaches no record: it is counted all the same.
        CasoSubstituidos{"BeyondTheFieldsWidth",
                         DoisRegistrosUtf8("MARIA" + std::string(50, ' ') + "X\u2603"), "[]", 1,
                         "Arquivo lido como UTF-8: 1 caractere"},
        CasoSubstituidos{"AccentsOnlyReplaceNothing", DoisRegistrosUtf8("JO\u00c3O"), "[]", 0, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// Once a file without a byte, once a line that is too short: neither has a record, and so there is
// no date from which to name an import file. The text report leaves the name out and the document
// has null in its place.
TEST_F(Cli, AnEmptyRecordFileSaysSoAndNamesNoImportFile) {
    for (const std::string& texto : {std::string(), std::string("curta;linha\r\n")}) {
        EscreveArquivo(pasta_ / "vazio.csv", texto);
        const std::string argumentos = Aspas(pasta_ / "vazio.csv") + " --listas " + Aspas(listas_);
        const Execucao relatorio = Executa("verificar " + argumentos);
        EXPECT_EQ(relatorio.saida, 1);
        EXPECT_NE(relatorio.out.find("Nenhum registro"), std::string::npos) << relatorio.out;
        EXPECT_EQ(relatorio.out.find("TORVANEXA"), std::string::npos) << relatorio.out;
        const Execucao json = Executa("verificar --json " + argumentos);
        EXPECT_EQ(json.saida, 1);
        EXPECT_NE(json.out.find("\"nome_arquivo_gerado\": null,"), std::string::npos) << json.out;
    }
}

TEST_F(Cli, TheCsvReportNamesTheDataRecordsLostAndTheReplacedCharacters) {
    // UTF-8: the first record's line goes on after a byte 0, the second's buyer has a snowman.
    std::string texto;
    // The marker "@" goes through the conversion as one byte and is replaced by the snowman
    // afterwards, which is already in UTF-8.
    for (char c :
         RegistroValido() + std::string(1, '\0') + "resto\r\n" + Registros({{{24, "MARIA @"}}})) {
        AcrescentaUtf8(texto, c);
    }
    texto.replace(texto.find('@'), 1, "\u2603");
    EscreveArquivo(pasta_ / "vendas.csv", texto);
    // The rows about lost data come before those about replaced characters. The latter have a
    // record number, a column and a value, but no code. As the message contains quote marks, it
    // stands in quotes with the inner ones doubled.
    std::string esperado;
    esperado += "Registro;Código;Erro;Campo;Valor\r\n"_cp;
    esperado += ";;Linha 1: dados depois de um byte 0 foram ignorados.;;\r\n";
    esperado +=
        "2;;\"Caractere que o Windows-1252 não tem trocado por \"\"?\"\".\";NOME_CLIENTE;MARIA "
        "?\r\n"_cp;
    const std::string argumentos = Aspas(pasta_ / "vendas.csv") + " --listas " + Aspas(listas_);
    const fs::path csv = pasta_ / "erros.csv";
    EXPECT_EQ(Executa("verificar " + argumentos + " --relatorio " + Aspas(csv)).saida, 1);
    // The text report keeps no record: the value is not there.
    std::string semValor = esperado;
    // ";MARIA ?" has 8 characters, and only the separator is left of them: the column stays,
    // empty.
    semValor.replace(semValor.find(";MARIA ?"), 8, ";");
    EXPECT_EQ(LeArquivo(csv), semValor);
    // The JSON document needs the records themselves, so they are kept during the load and the
    // same report can show the value.
    EXPECT_EQ(Executa("verificar --json " + argumentos + " --relatorio " + Aspas(csv)).saida, 1);
    EXPECT_EQ(LeArquivo(csv), esperado);
}

// The same text saved as UTF-16 with its byte order mark.
std::string Utf16(const std::u16string& texto, bool bigEndian) {
    // The mark tells the order of the bytes to the reader: FE FF when the high byte comes first,
    // FF FE when the low one does.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unidade : texto) {
        // Each unit is split into its two bytes and written in the order of the mark: "A", which
        // is 0041, gives 41 00 in little endian and 00 41 in big endian. A character outside the
        // basic plane is already two units here and needs no special care.
        const char alto = static_cast<char>(unidade >> 8);
        const char baixo = static_cast<char>(unidade & 0xFF);
        bytes += bigEndian ? alto : baixo;
        bytes += bigEndian ? baixo : alto;
    }
    return bytes;
}

TEST_F(Cli, Utf16FilesAreReadAsUtf8OnesAre) {
    // The example, its first shop's name with an accent and a character Windows-1252 lacks.
    std::string texto = LeArquivo(Fixture("cli/pequeno.csv"));
    // Each byte becomes one unit, which is right because the example is plain ASCII; other bytes
    // would need a conversion.
    std::u16string largo(texto.begin(), texto.end());
    largo.replace(largo.find(u"LOJA UM"), 7, u"LOJA \u00DAM \u2605");
    const Execucao esperado =
        Executa("verificar --json " + Aspas(pequeno_) + " --listas " + Aspas(listas_));
    // Both orders have to give the same records and the same single "?"; they differ in the name
    // of the encoding. In UTF-16 the accented letter and the star take two bytes each, and only
    // the star is counted.
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        const fs::path arquivo = pasta_ / "utf16.csv";
        EscreveArquivo(arquivo, Utf16(largo, bigEndian));
        const Execucao json =
            Executa("verificar --json " + Aspas(arquivo) + " --listas " + Aspas(listas_));
        EXPECT_EQ(json.saida, 1);
        EXPECT_NE(json.out.find("\"qtd_registros\": 2,"), std::string::npos) << json.out;
        EXPECT_NE(json.out.find("\"LOJA ÚM ?\""), std::string::npos) << json.out;
        EXPECT_NE(json.out.find(std::string("  \"codificacao\": \"") +
                                (bigEndian ? "UTF-16BE" : "UTF-16LE") +
                                "\",\n  \"caracteres_substituidos\": 1,\n"),
                  std::string::npos)
            << json.out;
        const Execucao texto16 =
            Executa("verificar " + Aspas(arquivo) + " --listas " + Aspas(listas_));
        EXPECT_NE(texto16.out.find(std::string("Arquivo lido como ") +
                                   (bigEndian ? "UTF-16BE" : "UTF-16LE")),
                  std::string::npos)
            << texto16.out;
    }
    EXPECT_NE(esperado.out.find("\"qtd_registros\": 2,"), std::string::npos);
}

TEST_F(Cli, ListValuesNoRecordCouldHoldAreRefusedWithTheReason) {
    const std::string listas = " --listas " + Aspas(listas_);
    // The lists before the refusals, to be compared as a document after all of them.
    const Execucao antes = Executa("listas mostrar --json" + listas);
    struct Caso {
        std::string argumentos;
        std::string motivo;
    };
#ifdef _WIN32
    const std::string quebra = "\"A\tB\"";  // cmd.exe keeps no line break in an argument
#else
    // The shell runs printf and puts its output in the argument, so the program receives a real
    // line break between A and B.
    const std::string quebra = "\"$(printf 'A\\nB')\"";
#endif
    // HECKLER AND KOCH has 16 characters, one more than the 15 of the brand field; the country
    // field keeps 30. The last two cases would fit, but "taurus" differs from TAURUS in letter
    // case alone, and "Revolver" from REVÓLVER in case and accent. The message then names the
    // entry that is there.
    for (const Caso& caso : std::vector<Caso>{
             {"incluir Marcas " + quebra, "caractere de controle"},
             {"incluir Modelos \"G2;C\"", "\";\""},
             {"incluir Calibres \"9MM <--> 380\"", "\" <--> \""},
             {"incluir Marcas \"HECKLER AND KOCH\"", "15"},
             {"relacionar " + quebra + " ALEMANHA", "caractere de controle"},
             {"relacionar \"FOO <--> NARNIA\" BRASIL", "\" <--> \""},
             {"relacionar \"UM NOME DE PAIS LONGO DEMAIS, COM 40 LETRAS\" BRASIL", "30"},
             {"incluir Marcas taurus", "TAURUS"},
             {"incluir Especies \"Revolver\"", "REVÓLVER"},
         }) {
        SCOPED_TRACE(caso.argumentos);
        const Execucao e = Executa("listas " + caso.argumentos + listas);
        EXPECT_EQ(e.saida, 2);
        EXPECT_NE(e.err.find(caso.motivo), std::string::npos) << e.err;
    }
    EXPECT_EQ(Executa("listas mostrar --json" + listas).out, antes.out);

    // A variant on purpose.
    const Execucao variante = Executa("listas incluir Marcas Taurus --variante" + listas);
    // The option lifts the refusal of near-equal entries, and the new spelling stands after the
    // old one, as an entry of its own.
    EXPECT_EQ(variante.saida, 0) << variante.err;
    EXPECT_NE(Executa("listas mostrar --json" + listas).out.find("\"TAURUS\", \"Taurus\""),
              std::string::npos);
}

// corrigir on a small file: which fields change, the file's bytes after, the copy kept beside
// it, and what is refused with nothing written.
TEST_F(Cli, CorrigirChangesTheFieldsThatShowTheValueAndWritesNothingWhenItCannot) {
    const std::string pequeno = LeArquivo(Fixture("cli/pequeno.csv"));
    const std::string registro = pequeno.substr(0, pequeno.find("\r\n"));
    // Makes sure of the layout that the function below counts on: the brand begins at position 5
    // and ends before position 11.
    ASSERT_EQ(registro.substr(4, 8), ";TAURUS;");
    // The fixture's first record with the brand `marca` and the client `cliente`.
    const auto linha = [&](const std::string& marca, const std::string& cliente) {
        std::string texto = registro.substr(0, 5) + marca + registro.substr(11);
        // Everything after the last ";" is the client, field 24; the part before it is kept with
        // its separator.
        return texto.substr(0, texto.rfind(';') + 1) + cliente;
    };
    const std::string cliente = "CLIENTE D'UM";
    // Records 1 to 3, around a short line, with mixed line ends.
    const auto arquivo = [&](const std::string& r1, const std::string& r2, const std::string& r3,
                             const std::string& c2) {
        return linha(r1, cliente) + "\r\ncurta;linha\n" + linha(r2, c2) + "\r\n" +
               linha(r3, cliente) + "\n";
    };
    // Records 1 and 3 show "taurus", the third with blanks around it. When it is corrected the
    // blanks stay: "  taurus " becomes "  TAURUS ".
    const std::string original = arquivo("taurus", "TAURUS", "  taurus ", cliente);
    const std::string campo = " --campo MARCA_ARMA --de taurus";

    // One run of the command on a fresh copy of the file. A text in `depois` means that the file
    // was written and a copy kept; without it the file has to be untouched, be it because of a
    // refusal or because there was nothing to change.
    struct Caso {
        const char* nome;
        std::string argumentos;
        int saida;
        std::string out;  // without the line naming the copy
        std::string naSaidaDeErro;
        std::string depois;  // empty: the file as it was, and no copy
        bool pastaNoLugarDaCopia = false;
    };
    // A list of records is accepted or refused as a whole: with "1,2", record 1 does show
    // "taurus", but record 2 does not, and neither is changed. Values that match nothing are no
    // failure: the status is 0, with a remark. A value beyond the 15 characters of the brand field
    // is written whole, with a warning, since the cut comes only when the record is read.
    const std::vector<Caso> casos = {
        {"group_by_column_name_in_any_case", " --campo Marca_Arma --de \" taurus \" --para TAURUS",
         0, "2 campos corrigidos\n", "", arquivo("TAURUS", "TAURUS", "  TAURUS ", cliente)},
        {"named_record", campo + " --para TAURUS --registros 3", 0, "1 campo corrigido\n", "",
         arquivo("taurus", "TAURUS", "  TAURUS ", cliente)},
        {"named_record_without_the_value", campo + " --para TAURUS --registros 1,2", 2, "",
         "o registro 2 mostra \"TAURUS\" no campo MARCA_ARMA, não \"taurus\"", ""},
        {"named_record_not_there", campo + " --para TAURUS --registros 3,9", 2, "",
         "o registro 9 não existe (o arquivo tem 3 registros)", ""},
        {"named_records_not_a_list", campo + " --para TAURUS --registros 1,,3", 2, "",
         "--registros espera números", ""},
        {"no_such_column", " --campo MARCA --de taurus --para TAURUS", 2, "",
         "Os campos são: TIPO_NEGOCIO_FABRICA_INDCHAR, COD_FAB, MARCA_ARMA, ESPECIE_ARMA", ""},
        {"refused_value", campo + " --para \"TAU;RUS\"", 2, "", "não pode ter \";\"", ""},
        {"missing_option", campo, 2, "", "Falta a opção --para.", ""},
        {"no_record_shows_the_value", " --campo MARCA_ARMA --de glock --para GLOCK", 0,
         "0 campos corrigidos\n", "Nenhum registro mostra \"glock\" no campo MARCA_ARMA", ""},
        {"the_file_holds_the_value_already", " --campo MARCA_ARMA --de TAURUS --para TAURUS", 0,
         "0 campos corrigidos\n", "nada mudou", ""},
        {"longer_than_the_field_kept_whole",
         campo + " --para \"TAURUS ARMAS DO BRASIL\" --registros 1", 0, "1 campo corrigido\n",
         "guarda só 15 caracteres",
         arquivo("TAURUS ARMAS DO BRASIL", "TAURUS", "  taurus ", cliente)},
        // The record shows the apostrophe as a double quote: --de matches either way.
        {"apostrophe_as_the_record_shows_it",
         " --campo NOME_CLIENTE --de \"CLIENTE D'UM\" --para \"CLIENTE DUM\" --registros 2", 0,
         "1 campo corrigido\n", "", arquivo("taurus", "TAURUS", "  taurus ", "CLIENTE DUM")},
        {"copy_cannot_be_written", campo + " --para TAURUS", 2, "", "é uma pasta", "", true},
    };
    const fs::path csv = pasta_ / "vendas.csv";
    const fs::path copia = pasta_ / "vendas.csv.bak";
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EscreveArquivo(csv, original);
        // Clears what the case before left under this name, be it a copy or the folder that a case
        // puts there; fs::remove would fail on a folder that is not empty.
        fs::remove_all(copia);
        if (caso.pastaNoLugarDaCopia) fs::create_directory(copia);
        const Execucao e =
            Executa("corrigir " + Aspas(csv) + caso.argumentos + " --listas " + Aspas(listas_));
        EXPECT_EQ(e.saida, caso.saida);
        // An empty text is found in any output, so the cases without one do not look at the error
        // output.
        EXPECT_NE(e.err.find(caso.naSaidaDeErro), std::string::npos) << e.err;
        if (caso.depois.empty()) {
            EXPECT_EQ(e.out, caso.out);
            EXPECT_EQ(LeArquivo(csv), original);
            // Asks for a regular file and not for mere existence, because in the last case a
            // folder has this name.
            EXPECT_EQ(fs::is_regular_file(copia), false);
        } else {
            // The copy holds the bytes from before the correction, line ends included, and the
            // output names it after the count.
            EXPECT_EQ(e.out, caso.out + "Arquivo anterior guardado em " + Utf8(copia) + "\n");
            EXPECT_EQ(LeArquivo(csv), caso.depois);
            EXPECT_EQ(LeArquivo(copia), original);
        }
    }
    // A correction written is what verificar then finds.
    EscreveArquivo(csv, original);
    fs::remove_all(copia);
    ASSERT_EQ(
        Executa("corrigir " + Aspas(csv) + campo + " --para TAURUS --listas " + Aspas(listas_))
            .saida,
        0);
    const Execucao verificado = Executa("verificar " + Aspas(csv) + " --listas " + Aspas(listas_));
    // Record 3 still has blanks around its brand and passes, as the check trims the value. The
    // short line is not counted among the three records.
    EXPECT_NE(verificado.out.find("Registros: 3\nErros: 0\n"), std::string::npos) << verificado.out;
}

// An import file of `membros` {name, bytes}, the CRC of the member `errado` bent.
std::string Importacao(const std::vector<std::pair<std::string, std::string>>& membros,
                       const std::string& errado) {
    teste::ArchiveBuilder pacote;
    for (const auto& [nome, bytes] : membros) {
        // The reference is used before the next member is added, since adding one may move the
        // entries in memory.
        teste::RawEntry& entrada = pacote.Add(nome, bytes);
        // One bit is enough to make the stored CRC differ from that of the data, while the data
        // itself stays whole. An empty `errado` matches none of the members used here.
        if (nome == errado) entrada.fileCrc ^= 1;
    }
    std::string bytes = pacote.Build();
    // The scrambling comes last and covers the whole archive from its first byte, as `extrair`
    // expects to undo it before it looks for members.
    EmbaralhaBytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), 0,
                   ChaveEmbaralhamento);
    return bytes;
}

TEST_F(Cli, ExtrairChecksEveryMemberAndRefusesWhatIsNoImportFile) {
    // The first member is one empty row of 487 blanks and CR LF, the shape that a file without
    // records would have; the others are lists of one line.
    const std::vector<std::pair<std::string, std::string>> membros = {
        {"temp.1", std::string(487, ' ') + "\r\n"},
        {"temp.2", "A <--> B\r\n"},
        {"temp.3", "TAURUS\r\n"}};
    const fs::path destino = pasta_ / "extraido";
    EscreveArquivo(pasta_ / "bom.vld", Importacao(membros, ""));
    const Execucao bom = Executa("extrair " + Aspas(pasta_ / "bom.vld") + " " + Aspas(destino));
    EXPECT_EQ(bom.saida, 0) << bom.err;
    EXPECT_EQ(LeArquivo(destino / "temp.3"), "TAURUS\r\n");
    // Empties the destination, so that a "temp.2" found after the next run could only come from
    // that run.
    fs::remove_all(destino);

    EscreveArquivo(pasta_ / "alterado.vld", Importacao(membros, "temp.2"));
    const Execucao alterado =
        Executa("extrair " + Aspas(pasta_ / "alterado.vld") + " " + Aspas(destino));
    EXPECT_EQ(alterado.saida, 2);
    EXPECT_NE(alterado.err.find("temp.2"), std::string::npos) << alterado.err;
    // The member whose bytes do not match its CRC must not be left in the folder, where it could
    // be taken for a good one.
    EXPECT_FALSE(fs::exists(destino / "temp.2"));

    // A file without a byte and a well-formed archive without members: both can be opened without
    // a failure, and so they have to be refused for having nothing inside.
    EscreveArquivo(pasta_ / "vazio.vld", "");
    EscreveArquivo(pasta_ / "sem_membros.vld", Importacao({}, ""));
    for (const std::string nome : {"vazio.vld", "sem_membros.vld"}) {
        const Execucao e = Executa("extrair " + Aspas(pasta_ / nome) + " " + Aspas(destino));
        EXPECT_EQ(e.saida, 2) << nome;
        EXPECT_NE(e.err.find("não é um arquivo de importação"), std::string::npos) << e.err;
    }
    // A record file is no archive once it is unscrambled. The message speaks of the import file
    // and not of the archive component, which means nothing to the user.
    const Execucao estranho = Executa("extrair " + Aspas(pequeno_) + " " + Aspas(destino));
    EXPECT_EQ(estranho.saida, 2);
    EXPECT_NE(estranho.err.find("não é um arquivo de importação"), std::string::npos)
        << estranho.err;
}

}  // namespace
}  // namespace quenvara
