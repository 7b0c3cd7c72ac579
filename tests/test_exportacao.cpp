/*
 * Checks how an import file is built, from padding one value to the finished file in the chosen
 * folder. The first tests fix the layout of a record line and the byte scrambling, each compared
 * with values worked out independently in the test. The GeracaoImportacao fixture then runs the
 * whole generation with a scripted user and a private temporary folder, and reads the result back
 * by unscrambling it and opening it as an archive. Its tests change the fixture's state before
 * calling Gera, then look at the messages, the chosen folder and the temporary folder, so a stray
 * file in either one fails them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "apoio/ApoioTestes.h"
#include "archive/ZLIBArchive.h"
#include "base/Falha.h"
#include "base/Texto.h"
#include "export/Embaralhamento.h"
#include "export/GeracaoImportacao.h"
#include "export/LinhaExportacao.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::InteracaoRoteirizada;
using teste::LeArquivo;
using teste::PastaTemporaria;
using Textos = std::vector<std::string>;

// Start of each column in an export line, indexed by column number and written out by hand so that
// a changed width is noticed. The gap to the next start is the field's width: column 3 starts at 3
// and column 4 at 18, so column 3 has 15 characters. The last one starts at 437 and runs to the
// line's end at 487.
constexpr std::array<int, 25> kDeslocamento = {0,   0,   2,   3,   18,  38,  58,  108, 128,
                                               130, 144, 164, 174, 224, 264, 294, 334, 336,
                                               344, 357, 387, 407, 417, 431, 437};

// Builds a record whose fields are one character short of their width, so each exported field ends
// in one padding space and its edge shows. A field of width 1 becomes empty. The status is set
// after the loop because the loop may have filled that cell with letters.
CelulasRegistro RegistroCheio(char letra) {
    CelulasRegistro celulas;
    celulas[0] = "1";
    for (int c = kPrimeiroCampo; c <= kUltimoCampo; ++c) {
        celulas[c] = std::string(static_cast<std::size_t>(kLarguraCampo[c]) - 1, letra);
    }
    celulas[kColunaStatus] = kStatusSim;
    return celulas;
}

// The width is a minimum: a value longer than it comes back whole, not cut.
TEST(CompletaEspacos, PadsOnTheRightAndNeverShortens) {
    EXPECT_EQ(CompletaEspacos("ab", 5), "ab   ");
    EXPECT_EQ(CompletaEspacos("", 2), "  ");
    EXPECT_EQ(CompletaEspacos("abcdef", 3), "abcdef");
}

TEST(LinhaExportacao, EachFieldStandsAtItsOffsetPaddedToItsWidth) {
    TabelaRegistros registros;
    CelulasRegistro celulas = RegistroCheio('x');
    // A different letter per column, so two swapped fields cannot go unnoticed.
    for (int c = kPrimeiroCampo; c <= kUltimoCampo; ++c)
        celulas[c] = std::string(1, 'A' + c);
    registros.Adiciona(celulas);
    const std::string linha = LinhaExportacao(registros, 1);
    // An assertion, because substr below throws if the line is shorter than an offset.
    ASSERT_EQ(linha.size(), 487u);
    for (int c = kPrimeiroCampo; c <= kUltimoCampo; ++c) {
        const auto inicio = static_cast<std::size_t>(kDeslocamento[c]);
        const auto largura = static_cast<std::size_t>(kLarguraCampo[c]);
        EXPECT_EQ(linha.substr(inicio, largura), CompletaEspacos(std::string(1, 'A' + c), largura))
            << "column " << c;
    }
    // The trailing empty row gives 487 spaces.
    EXPECT_EQ(LinhaExportacao(registros, 2), std::string(487, ' '));
}

TEST(LinhaExportacao, UnderscoresBecomeSpacesAndLongValuesShiftTheRest) {
    TabelaRegistros registros;
    CelulasRegistro celulas = RegistroCheio('y');
    celulas[kColunaMarca] = "A_B";
    celulas[kColunaEspecie] = "____";
    // The value has 12 characters in a field of 10 that starts at 164. Nothing is cut, so the line
    // grows from 487 to 489 and the next field starts at 176 instead of 174.
    celulas[kColunaDataNota] = "01/02/2003XX";  // two characters over its width
    registros.Adiciona(celulas);
    const std::string linha = LinhaExportacao(registros, 1);
    EXPECT_EQ(linha.size(), 489u);
    EXPECT_EQ(linha.substr(3, 15), "A B            ");
    EXPECT_EQ(linha.substr(18, 20), std::string(20, ' '));
    EXPECT_EQ(linha.substr(164, 12), "01/02/2003XX");
    // 49 letters, since RegistroCheio leaves one character of the 50-wide field for padding.
    EXPECT_EQ(linha.substr(176, 49), std::string(49, 'y'));  // the company name moved right
}

TEST(EmbaralhaBytes, IsItsOwnInverseAndOnlyInvertsTheSecondHalfOfEach32) {
    std::vector<unsigned char> original(100);
    for (std::size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<unsigned char>(i * 7);
    // Key 0 leaves plain inversion, and 0xFFFF sets every key bit, so the mask loses bits only
    // through the shift: 0xFF at position 8, 0x0F at position 12.
    for (const std::uint16_t chave :
         {std::uint16_t{0}, std::uint16_t{0x3A7D}, std::uint16_t{0xFFFF}}) {
        std::vector<unsigned char> bytes = original;
        EmbaralhaBytes(bytes.data(), bytes.size(), 0, chave);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const unsigned s = i % 32;
            // The mask is the key shifted right by the position within the block of 32. From
            // position 16 on, all 16 key bits are shifted out and the mask is 0, which leaves only
            // the inversion.
            const auto mascara = static_cast<unsigned char>((chave >> s) & 0xFF);
            EXPECT_EQ(bytes[i], static_cast<unsigned char>(~(original[i] ^ mascara)));
            if (s >= 16) {
                EXPECT_EQ(bytes[i], static_cast<unsigned char>(~original[i]));
            }
        }
        // Scrambling in pieces at their offsets gives the same bytes.
        std::vector<unsigned char> pedacos = original;
        // The third argument is the position of the piece's first byte in the whole. Byte 45 is at
        // position 13 of its block, so with key 0x3A7D its mask is 0x01; counting from 0 again
        // would give 0x7D and other bytes.
        EmbaralhaBytes(pedacos.data(), 45, 0, chave);
        EmbaralhaBytes(pedacos.data() + 45, 55, 45, chave);
        EXPECT_EQ(pedacos, bytes);
        // Inverting and xor-ing with the same mask twice cancels out, so the same call also
        // unscrambles.
        EmbaralhaBytes(bytes.data(), bytes.size(), 0, chave);
        EXPECT_EQ(bytes, original);
    }
}

TEST(EmbaralhaArquivo, GivesTheBytesTheOutsideSystemExpects) {
    // Worked out by hand from the rule with the outside system's key, 0x3A7D: byte 0 is xor-ed
    // with ~0x7D, byte 1 with ~0x3E, bytes 16 to 31 only inverted, byte 32 as byte 0 again.
    const std::string origem(
        "\x54\x4F\x52\x56\x41\x4E\x45\x58\x41\x3B\x74\x65\x6D\x70\x2E\x31\x3B\x00\x7F\x80"
        "\xFF\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F\x30\x31\x32",
        40);
    const std::string esperado(
        "\xD6\x8E\x32\xE6\x19\x62\x53\xD3\x84\xD9\x85\x9D\x91\x8E\xD1\xCE\xC4\xFF\x80\x7F"
        "\x00\xDF\xDE\xDD\xDC\xDB\xDA\xD9\xD8\xD7\xD6\xD5\xA9\xED\x4D\x9E\x77\x1C\x27\xB9",
        40);
    PastaTemporaria pasta;
    EscreveArquivo(pasta / "temp.0", origem);
    EmbaralhaArquivo(pasta / "temp.0", pasta / "saida.vld", 0x3A7D);
    EXPECT_EQ(LeArquivo(pasta / "saida.vld"), esperado);
}

// No header or padding is added: zero bytes in, zero bytes out.
TEST(EmbaralhaArquivo, EmptySourceGivesEmptyDestination) {
    PastaTemporaria pasta;
    EscreveArquivo(pasta / "vazio", "");
    EmbaralhaArquivo(pasta / "vazio", pasta / "saida", ChaveEmbaralhamento);
    EXPECT_EQ(LeArquivo(pasta / "saida"), "");
}

class GeracaoImportacao : public ::testing::Test {
  protected:
    GeracaoImportacao() {
        // The countries and states are filled although they do not go into the import file, so
        // their appearing there would be noticed. ListaModelos stays empty to give a member
        // without content.
        listas_.ListaPaises.Define({"BRASIL"});
        listas_.ListaUf.Define({"SP"});
        listas_.ListaPRelacionados.Define({"USA <--> ESTADOS UNIDOS"});
        listas_.ListaMarcas.Define({"TAURUS", "CBC"});
        listas_.ListaEspecies.Define({"PISTOLA"});
        listas_.ListaModelos.Define({});
        listas_.ListaCalibres.Define({"9X19MM"});
        registros_.Adiciona(RegistroCheio('a'));
        registros_.Adiciona(RegistroCheio('b'));
        interacao_.pastaEscolhida = pasta_.Caminho();
    }

    // "&Salvar" with the fixture's records and lists.
    std::optional<fs::path> Gera() {
        // The open flag and the error count are read at the time of the call, so a test sets them
        // first.
        return GerarArquivoImportacao({registros_, listas_, "TORVANEXA_20_03_2024.vld"},
                                      arquivoAberto_, totalErros_, interacao_);
    }

    // The members of an import file: unscrambled, then read as an archive.
    std::vector<std::pair<std::string, std::string>> Membros(const fs::path& vld) {
        std::string bytes = LeArquivo(vld);
        // Scrambling is its own inverse, so this call restores the archive. The whole file is in
        // memory, hence offset 0.
        EmbaralhaBytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), 0,
                       ChaveEmbaralhamento);
        // The archive is opened by path, so the unscrambled bytes go through a file. The folder is
        // declared before the reader and therefore outlives it.
        PastaTemporaria leitura;
        EscreveArquivo(leitura / "temp.0", bytes);
        TZLBArchive leitor;
        leitor.OpenArchive(leitura / "temp.0");
        std::vector<std::pair<std::string, std::string>> membros;
        for (int i = 0; i < leitor.FileCount(); ++i) {
            TArchiveEntry entrada;
            leitor.GetEntry(i, entrada);
            TArchiveMemoryStream conteudo;
            leitor.ExtractToStream(i, conteudo);
            // Path and name are joined, so a member stored with a folder would not compare equal
            // to a bare "temp.1".
            membros.emplace_back(entrada.FilePath + entrada.FileName, conteudo.TakeBytes());
        }
        return membros;
    }

    // The order of these three matters: the redirection takes its path from temporario_, which
    // must be built before it and is destroyed after it.
    PastaTemporaria temporario_;
    PastaTemporaria pasta_;
    teste::TemporarioDoSistema desvioTemporario_{temporario_.Caminho()};
    TabelaRegistros registros_;
    ListasReferencia listas_;
    bool arquivoAberto_ = true;
    std::int64_t totalErros_ = 0;
    InteracaoRoteirizada interacao_;
};

TEST_F(GeracaoImportacao, GatesStopBeforeAnythingIsAsked) {
    arquivoAberto_ = false;
    EXPECT_FALSE(Gera().has_value());
    arquivoAberto_ = true;
    totalErros_ = 1;
    EXPECT_FALSE(Gera().has_value());
    // One message per refused call, in the order of the calls; the empty list of folder questions
    // shows that both stopped before asking.
    EXPECT_EQ(interacao_.mensagens,
              (Textos{std::string("Não foi aberto nenhum arquivo!"_cp),
                      std::string("O arquivo não poderá ser salvo enquanto existirem erros!"_cp)}));
    EXPECT_TRUE(interacao_.instrucoesPasta.empty());
    EXPECT_TRUE(pasta_.Conteudo().empty());
}

TEST_F(GeracaoImportacao, CancellingTheFolderChoiceWritesNothing) {
    interacao_.pastaEscolhida.reset();
    EXPECT_FALSE(Gera().has_value());
    // The folder is asked for once, and cancelling is silent: no message and no temporary file
    // left.
    EXPECT_EQ(interacao_.instrucoesPasta, Textos{"Gerar Arquivo"});
    EXPECT_TRUE(interacao_.mensagens.empty());
    EXPECT_TRUE(temporario_.Conteudo().empty());
}

TEST_F(GeracaoImportacao, WritesTheRecordsAndFiveListsAndSaysSo) {
    // Files of the user's own with the names the packing uses stay as they are.
    EscreveArquivo(pasta_ / "temp.1", "meu arquivo");
    EscreveArquivo(pasta_ / "temp.0", "sobra antiga");
    EscreveArquivo(pasta_ / "TORVANEXA_20_03_2024.vld", "versao anterior");

    const auto gerado = Gera();
    // Stops the test here if nothing was generated, since the optional is dereferenced below.
    ASSERT_TRUE(gerado.has_value());
    EXPECT_EQ(*gerado, pasta_ / "TORVANEXA_20_03_2024.vld");
    EXPECT_EQ(interacao_.mensagens,
              Textos{std::string("O arquivo TORVANEXA_20_03_2024.vld gerado\r foi salvo no "
                                 "diretório selecionado!"_cp)});

    const auto membros = Membros(*gerado);
    ASSERT_EQ(membros.size(), 6u);
    // Two records and the trailing blank row, each ended by CR LF: 3 times 489, or 1467 bytes.
    const std::string linhas = LinhaExportacao(registros_, 1) + "\r\n" +
                               LinhaExportacao(registros_, 2) + "\r\n" + std::string(487, ' ') +
                               "\r\n";
    EXPECT_EQ(membros[0], std::make_pair(std::string("temp.1"), linhas));
    EXPECT_EQ(membros[1],
              std::make_pair(std::string("temp.2"), std::string("USA <--> ESTADOS UNIDOS\r\n")));
    EXPECT_EQ(membros[2], std::make_pair(std::string("temp.3"), std::string("TAURUS\r\nCBC\r\n")));
    EXPECT_EQ(membros[3], std::make_pair(std::string("temp.4"), std::string("PISTOLA\r\n")));
    // An empty list still gets its member, with zero bytes, so the calibres stay in "temp.6".
    EXPECT_EQ(membros[4], std::make_pair(std::string("temp.5"), std::string()));
    EXPECT_EQ(membros[5], std::make_pair(std::string("temp.6"), std::string("9X19MM\r\n")));

    EXPECT_EQ(LeArquivo(pasta_ / "temp.1"), "meu arquivo");
    EXPECT_EQ(LeArquivo(pasta_ / "temp.0"), "sobra antiga");
    // The earlier import file was replaced, and no further name was left beside the user's files.
    EXPECT_EQ(pasta_.Conteudo(), (Textos{"TORVANEXA_20_03_2024.vld", "temp.0", "temp.1"}));
    EXPECT_TRUE(temporario_.Conteudo().empty());
}

TEST_F(GeracaoImportacao, NoRecordAtAllGivesNoImportFile) {
    registros_.Limpa();
    EXPECT_FALSE(Gera().has_value());
    EXPECT_EQ(interacao_.mensagens,
              Textos{std::string("O arquivo não poderá ser salvo sem nenhum registro!"_cp)});
    EXPECT_TRUE(interacao_.instrucoesPasta.empty());
    EXPECT_TRUE(pasta_.Conteudo().empty());
}

TEST_F(GeracaoImportacao, AFailureLeavesNoImportFileAndNoTemporaryFile) {
    // The final name is taken by a folder: the file is built but cannot be put in place.
    fs::create_directory(pasta_ / "TORVANEXA_20_03_2024.vld");
    // A file inside keeps the folder from being empty, so neither a rename over it nor a plain
    // remove can clear the name.
    EscreveArquivo(pasta_ / "TORVANEXA_20_03_2024.vld" / "x", "");
    EXPECT_THROW(Gera(), Falha);
    EXPECT_EQ(pasta_.Conteudo(), Textos{"TORVANEXA_20_03_2024.vld"});
    EXPECT_TRUE(temporario_.Conteudo().empty());
    // The success message must not come before the file is in its final place.
    EXPECT_TRUE(interacao_.mensagens.empty());

    // A folder that does not exist: the failure names the file the user asked for, never a
    // hidden file of ours.
    interacao_.pastaEscolhida = pasta_ / "nao-existe";
    // Caught by hand instead of with EXPECT_THROW because the text is compared too.
    try {
        Gera();
        ADD_FAILURE() << "no failure";
    } catch (const Falha& falha) {
        EXPECT_EQ(falha.Texto(), std::string("Não foi possível criar o arquivo \""_cp) +
                                     (pasta_ / "nao-existe" / "TORVANEXA_20_03_2024.vld").string() +
                                     std::string("\": arquivo ou pasta não encontrado"_cp));
    }
    EXPECT_TRUE(temporario_.Conteudo().empty());
}

TEST(NomeArquivoImportacao, NamesFromTheRecordsCannotLeaveTheFolder) {
    EXPECT_EQ(NomeArquivoImportacao("TORVANEXA_15_03_2008.vld"), "TORVANEXA_15_03_2008.vld");
    // Each backslash becomes one underscore and the dots stay: without separators, ".." is just
    // part of a file name. The underscore already there plus the first replaced one give the
    // double "__".
    EXPECT_EQ(NomeArquivoImportacao("TORVANEXA_\\..\\..\\x.vld"), "TORVANEXA__.._.._x.vld");
    EXPECT_EQ(NomeArquivoImportacao("TORVANEXA_a:b*c?.vld"), "TORVANEXA_a_b_c_.vld");
}

}  // namespace
}  // namespace quenvara
