// Saving the lists and generating the import file while writes fail. Whatever step fails (a
// file that may not grow, a full disk under the program's folder, the temporary folder or the
// chosen folder, a read-only folder), the previous "Listas.lst" stays byte for byte and loads,
// no import file appears under its final name (a previous one stays as it was), no temporary
// file is left anywhere, and the failure's text tells the user in Portuguese what could not be
// done, for the error box.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "apoio/ApoioFalhas.h"
#include "apoio/ApoioTestes.h"
#include "archive/ZLIBArchive.h"
#include "base/Falha.h"
#include "base/Texto.h"
#include "export/GeracaoImportacao.h"
#include "export/LinhaExportacao.h"
#include "lists/ArquivoListas.h"
#include "lists/NomesListas.h"

// The ways to make writes fail are POSIX ones.
#ifndef _WIN32

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::InteracaoRoteirizada;
using teste::LeArquivo;
using teste::PastaTemporaria;
using teste::TemporarioPrivado;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using Textos = std::vector<std::string>;

constexpr std::string_view kNaoFoiPossivel = "Não foi possível "_cp;
constexpr std::string_view kGrandeDemais = "o arquivo é grande demais"_cp;
constexpr std::string_view kSemEspaco = "não há espaço livre no disco"_cp;
constexpr std::string_view kNomeVld = "TORVANEXA_20_03_2024.vld";
constexpr std::size_t kPagina = 4096;

// Names in a folder, sorted, without the filler a full-disk test puts there.
Textos Nomes(const fs::path& pasta) {
    Textos nomes;
    for (const fs::directory_entry& entrada : fs::directory_iterator(pasta)) {
        const std::string nome = entrada.path().filename().string();
        if (nome != ".enchimento") nomes.push_back(nome);
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// The seven lists with entries that do not compress; `tamanhos` gives each list file's size in
// the order of saving.
ListasReferencia ListasAleatorias(const std::array<std::size_t, 7>& tamanhos, unsigned semente) {
    std::mt19937 gerador(semente);
    ListasReferencia listas;
    for (std::size_t i = 0; i < kListasSalvas.size(); ++i) {
        (listas.*kListasSalvas[i].membro).Define(teste::EntradasAleatorias(tamanhos[i], gerador));
    }
    return listas;
}

// One file the work writes and the size at which writing it first fails.
struct Passo {
    std::string nome;  // the file of ours whose writing fails (the failure names the user's)
    std::uintmax_t tamanho;
};

// Packs the files in order with the archive component, as the program does, and gives the size
// of the rebuilt archive after each one.
std::vector<std::uintmax_t> TamanhosDoPacote(
    const std::vector<std::pair<std::string, std::string>>& arquivos) {
    PastaTemporaria rascunho;
    TZLBArchive pacote;
    pacote.CreateArchive(rascunho / "pacote");
    std::vector<std::uintmax_t> tamanhos;
    for (const auto& [nome, bytes] : arquivos) {
        EscreveArquivo(rascunho / nome, bytes);
        pacote.AddFile(rascunho / nome);
        tamanhos.push_back(fs::file_size(rascunho / "pacote"));
    }
    return tamanhos;
}

// The old lists must be there as they were and load as they were.
void ConfereListasAntigas(const fs::path& programa, const std::string& bytes,
                          const ListasReferencia& antigas) {
    EXPECT_EQ(LeArquivo(programa / "Listas.lst"), bytes);
    EXPECT_EQ(Nomes(programa), Textos{"Listas.lst"});
    ListasReferencia lidas;
    InteracaoRoteirizada interacao;
    ASSERT_EQ(CarregaListas(lidas, programa / "Listas.lst", interacao), SituacaoListas::Carregadas);
    for (const ListaArquivada& lista : kListasArquivadas) {
        EXPECT_EQ(teste::Entradas(lidas.*lista.membro), teste::Entradas(antigas.*lista.membro))
            << lista.nomeSalvo;
    }
}

// A failure's text as the user reads it: what could not be done to `arquivo`, the file the user
// knows ("Listas.lst" or the import file), and why; never a name of a temporary file of ours.
void ConfereTexto(const std::string& texto, const fs::path& arquivo, std::string_view motivo) {
    EXPECT_THAT(texto, StartsWith(kNaoFoiPossivel));
    EXPECT_THAT(texto,
                HasSubstr(" o arquivo \"" + arquivo.string() + "\": " + std::string(motivo)));
    for (const char* temporario : {"quenvara-listas-", "quenvara-gerar-", "/ZLB", ".Listas.lst.",
                                   ".TORVANEXA-", "/temp.", "/.quenvara-", "*"}) {
        EXPECT_THAT(texto, Not(HasSubstr(temporario)));
    }
}

// Runs `acao`, which must fail, and gives the failure's text.
template <typename Acao>
std::string TextoDaFalha(Acao acao) {
    try {
        acao();
    } catch (const Falha& falha) {
        return falha.Texto();
    }
    ADD_FAILURE() << "no failure";
    return {};
}

TEST(SalvaListaComFalhas, EachWriteOfTheSavingFailsOnceAndLosesNothing) {
    // List files of nearly one size, so that every archive rebuilt from them is larger than
    // every list file: each write of the saving is then the first to pass some limit.
    const std::array<std::size_t, 7> tamanhos = {2000, 2008, 2016, 2024, 2032, 2040, 2048};
    const ListasReferencia novas = ListasAleatorias(tamanhos, 11);
    std::vector<Passo> passos;
    std::vector<std::pair<std::string, std::string>> arquivos;
    for (const ListaArquivada& lista : kListasSalvas) {
        const std::string texto = TextoLista(novas.*lista.membro);
        passos.push_back({"/" + std::string(lista.nomeSalvo) + "\"", texto.size()});
        arquivos.emplace_back(lista.nomeSalvo, texto);
    }
    for (const std::uintmax_t tamanho : TamanhosDoPacote(arquivos))
        passos.push_back({"/ZLB", tamanho});
    for (std::size_t i = 1; i < passos.size(); ++i)
        ASSERT_GT(passos[i].tamanho, passos[i - 1].tamanho) << passos[i].nome;

    PastaTemporaria programa;
    TemporarioPrivado temporario;
    const ListasReferencia antigas = ListasAleatorias({300, 200, 100, 50, 40, 30, 20}, 5);
    SalvaLista(antigas, programa / "Listas.lst");
    const std::string bytes = LeArquivo(programa / "Listas.lst");

    for (const Passo& passo : passos) {
        SCOPED_TRACE(passo.nome + " limited to " + std::to_string(passo.tamanho - 1));
        std::string texto;
        {
            teste::LimiteTamanhoArquivo limite(passo.tamanho - 1);
            texto = TextoDaFalha([&] { SalvaLista(novas, programa / "Listas.lst"); });
        }
        ConfereTexto(texto, programa / "Listas.lst", kGrandeDemais);
        ConfereListasAntigas(programa.Caminho(), bytes, antigas);
        EXPECT_TRUE(temporario.Vazio());
    }

    SalvaLista(novas, programa / "Listas.lst");
    ConfereListasAntigas(programa.Caminho(), LeArquivo(programa / "Listas.lst"), novas);
    EXPECT_TRUE(temporario.Vazio());
}

// What the generation reads of a loaded file: its records, the lists and the import file's name.
struct DadosGeracao {
    TabelaRegistros Registros;
    ListasReferencia Listas;
    std::string NomeArquivoGerado;
};

// "&Salvar" for a loaded file without errors.
std::optional<fs::path> Gera(const DadosGeracao& dados, Interacao& interacao) {
    return GerarArquivoImportacao({dados.Registros, dados.Listas, dados.NomeArquivoGerado}, true, 0,
                                  interacao);
}

// A loaded file of two records, ready to be generated, whose record lines and lists do not
// compress.
DadosGeracao DadosProntos(const std::array<std::size_t, 5>& tamanhosListas) {
    DadosGeracao dados;
    dados.NomeArquivoGerado = std::string(kNomeVld);
    std::mt19937 gerador(3);
    std::uniform_int_distribution<int> byte(33, 255);
    for (int registro = 1; registro <= 2; ++registro) {
        CelulasRegistro celulas;
        celulas[0] = std::to_string(registro);
        for (int c = kPrimeiroCampo; c <= kUltimoCampo; ++c) {
            celulas[c].resize(static_cast<std::size_t>(kLarguraCampo[c]));
            for (char& ch : celulas[c])
                ch = static_cast<char>(byte(gerador));
        }
        celulas[kColunaStatus] = kStatusSim;
        dados.Registros.Adiciona(celulas);
    }
    const std::array<ListaTextos ListasReferencia::*, 5> exportadas = {
        &ListasReferencia::ListaPRelacionados, &ListasReferencia::ListaMarcas,
        &ListasReferencia::ListaEspecies, &ListasReferencia::ListaModelos,
        &ListasReferencia::ListaCalibres};
    for (std::size_t i = 0; i < exportadas.size(); ++i)
        (dados.Listas.*exportadas[i]).Define(teste::EntradasAleatorias(tamanhosListas[i], gerador));
    dados.Listas.ListaPaises.Define({"BRASIL"});
    dados.Listas.ListaUf.Define({"SP"});
    return dados;
}

TEST(GeracaoComFalhas, EachWriteOfTheGenerationFailsOnceAndLeavesNoImportFile) {
    // The lists are larger than the record lines and than their archive, and the archive with
    // two members is larger than every list: each write below is the first to pass some limit.
    // (The first rebuild is never larger than the record lines it packs, and the scrambled
    // file is exactly as large as the last rebuild; the full-disk tests below make those fail.)
    const DadosGeracao dados = DadosProntos({1500, 1550, 1600, 1650, 1700});
    std::string linhas;
    for (std::int64_t linha = 1; linha <= dados.Registros.QtdRegistros() + 1; ++linha)
        AcrescentaLinhaExportacao(dados.Registros, linha, linhas);
    std::vector<std::pair<std::string, std::string>> arquivos = {{"temp.1", linhas}};
    std::vector<Passo> passos = {{"/temp.1\"", linhas.size()}};
    const std::array<const ListaTextos*, 5> exportadas = {
        &dados.Listas.ListaPRelacionados, &dados.Listas.ListaMarcas, &dados.Listas.ListaEspecies,
        &dados.Listas.ListaModelos, &dados.Listas.ListaCalibres};
    for (std::size_t i = 0; i < exportadas.size(); ++i) {
        const std::string nome = "temp." + std::to_string(i + 2);
        arquivos.emplace_back(nome, TextoLista(*exportadas[i]));
        passos.push_back({"/" + nome + "\"", arquivos.back().second.size()});
    }
    const std::vector<std::uintmax_t> pacotes = TamanhosDoPacote(arquivos);
    for (std::size_t i = 1; i < pacotes.size(); ++i)
        passos.push_back({"/ZLB", pacotes[i]});
    for (std::size_t i = 1; i < passos.size(); ++i)
        ASSERT_GT(passos[i].tamanho, passos[i - 1].tamanho) << passos[i].nome;

    for (const bool haviaAnterior : {false, true}) {
        PastaTemporaria escolhida;
        TemporarioPrivado temporario;
        if (haviaAnterior) EscreveArquivo(escolhida / kNomeVld, "versao anterior");
        const Textos antes = escolhida.Conteudo();
        InteracaoRoteirizada interacao;
        interacao.pastaEscolhida = escolhida.Caminho();
        for (const Passo& passo : passos) {
            SCOPED_TRACE(passo.nome + " limited to " + std::to_string(passo.tamanho - 1) +
                         (haviaAnterior ? ", replacing an earlier file" : ""));
            std::string texto;
            {
                teste::LimiteTamanhoArquivo limite(passo.tamanho - 1);
                texto = TextoDaFalha([&] { Gera(dados, interacao); });
            }
            ConfereTexto(texto, escolhida / kNomeVld, kGrandeDemais);
            EXPECT_EQ(escolhida.Conteudo(), antes);
            if (haviaAnterior) {
                EXPECT_EQ(LeArquivo(escolhida / kNomeVld), "versao anterior");
            }
            EXPECT_TRUE(temporario.Vazio());
            EXPECT_TRUE(interacao.mensagens.empty());
        }
        ASSERT_TRUE(Gera(dados, interacao).has_value());
        EXPECT_EQ(escolhida.Conteudo(), Textos{std::string(kNomeVld)});
        EXPECT_EQ(ExtraiArquivoImportacao(escolhida / kNomeVld, escolhida.Caminho()),
                  (Textos{"temp.1", "temp.2", "temp.3", "temp.4", "temp.5", "temp.6"}));
        EXPECT_EQ(LeArquivo(escolhida / "temp.1"), linhas);
        EXPECT_TRUE(temporario.Vazio());
    }
}

// Gives the tmpfs more free space, a page at a time, until `acao` succeeds; every failure must
// name `arquivo`, and afterwards `confere` checks what must hold. Returns the number of failures.
template <typename Acao, typename Confere>
int AteCaber(teste::SistemaArquivosMinusculo& disco, const fs::path& arquivo, Acao acao,
             Confere confere) {
    int falhas = 0;
    for (std::uint64_t livre = 0; livre <= 64 * kPagina; livre += kPagina) {
        SCOPED_TRACE(std::to_string(livre) + " bytes free");
        disco.DeixaLivre(livre);
        try {
            acao();
            disco.RemoveEnchimento();
            return falhas;
        } catch (const Falha& falha) {
            ++falhas;
            ConfereTexto(falha.Texto(), arquivo, kSemEspaco);
            confere();
        }
    }
    ADD_FAILURE() << "never fit";
    return falhas;
}

TEST(SalvaListaComFalhas, AFullDiskUnderTheProgramsFolderLosesNothing) {
    teste::SistemaArquivosMinusculo disco(1 << 20);
    if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (root only)";
    TemporarioPrivado temporario;
    const ListasReferencia antigas = ListasAleatorias({3000, 2000, 1000, 900, 800, 700, 600}, 1);
    SalvaLista(antigas, disco / "Listas.lst");
    const std::string bytes = LeArquivo(disco / "Listas.lst");
    const ListasReferencia novas = ListasAleatorias({3100, 2100, 1100, 950, 850, 750, 650}, 2);

    const int falhas = AteCaber(
        disco, disco / "Listas.lst", [&] { SalvaLista(novas, disco / "Listas.lst"); },
        [&] {
            ConfereListasAntigas(disco.Caminho(), bytes, antigas);
            EXPECT_TRUE(temporario.Vazio());
        });
    // The new archive is copied in beside the old one: it fails until both fit.
    EXPECT_GE(falhas, 2);
    ConfereListasAntigas(disco.Caminho(), LeArquivo(disco / "Listas.lst"), novas);
}

TEST(SalvaListaComFalhas, AFullTemporaryFolderLosesNothing) {
    teste::SistemaArquivosMinusculo disco(1 << 20);
    if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (root only)";
    PastaTemporaria programa;
    TemporarioPrivado temporario(disco.Caminho());
    const ListasReferencia antigas = ListasAleatorias({100, 100, 100, 100, 100, 100, 100}, 1);
    SalvaLista(antigas, programa / "Listas.lst");
    const std::string bytes = LeArquivo(programa / "Listas.lst");
    // Seven list files of several pages each, then archives of many more.
    const ListasReferencia novas = ListasAleatorias({9000, 8500, 8000, 7500, 7000, 6500, 6000}, 2);

    const int falhas = AteCaber(
        disco, programa / "Listas.lst", [&] { SalvaLista(novas, programa / "Listas.lst"); },
        [&] {
            ConfereListasAntigas(programa.Caminho(), bytes, antigas);
            EXPECT_EQ(Nomes(disco.Caminho()), Textos{});
        });
    EXPECT_GE(falhas, 10);
    ConfereListasAntigas(programa.Caminho(), LeArquivo(programa / "Listas.lst"), novas);
}

TEST(GeracaoComFalhas, AFullChosenFolderOrTemporaryFolderLeavesNoImportFile) {
    const DadosGeracao dados = DadosProntos({6000, 7000, 8000, 9000, 10000});
    for (const bool temporarioNoDisco : {false, true}) {
        SCOPED_TRACE(temporarioNoDisco ? "temporary folder full" : "chosen folder full");
        teste::SistemaArquivosMinusculo disco(1 << 20);
        if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (root only)";
        PastaTemporaria outra;
        TemporarioPrivado temporario(temporarioNoDisco ? disco.Caminho() : outra.Caminho());
        const fs::path escolhida = temporarioNoDisco ? outra.Caminho() : disco.Caminho();
        EscreveArquivo(escolhida / kNomeVld, "versao anterior");
        InteracaoRoteirizada interacao;
        interacao.pastaEscolhida = escolhida;

        const int falhas = AteCaber(
            disco, escolhida / kNomeVld, [&] { Gera(dados, interacao); },
            [&] {
                EXPECT_EQ(Nomes(escolhida), Textos{std::string(kNomeVld)});
                EXPECT_EQ(LeArquivo(escolhida / kNomeVld), "versao anterior");
                EXPECT_EQ(Nomes(temporario.Caminho()), Textos{});
                EXPECT_TRUE(interacao.mensagens.empty());
            });
        EXPECT_GE(falhas, temporarioNoDisco ? 10 : 2);
        EXPECT_EQ(Nomes(escolhida), Textos{std::string(kNomeVld)});
        EXPECT_GT(fs::file_size(escolhida / kNomeVld), 40000u);
        EXPECT_EQ(interacao.mensagens.size(), 1u);
    }
}

TEST(FalhasDeGravacao, AReadOnlyFolderLosesNothingAndSaysWhichFolder) {
    teste::SistemaArquivosMinusculo disco(1 << 20);
    if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (root only)";
    const ListasReferencia antigas = ListasAleatorias({300, 200, 100, 50, 40, 30, 20}, 5);
    const ListasReferencia novas = ListasAleatorias({310, 210, 110, 60, 50, 40, 30}, 6);
    const DadosGeracao dados = DadosProntos({100, 100, 100, 100, 100});
    constexpr std::string_view kSoLeitura = "o disco só permite leitura"_cp;

    {
        SCOPED_TRACE("the program's folder read-only");
        TemporarioPrivado temporario;
        SalvaLista(antigas, disco / "Listas.lst");
        const std::string bytes = LeArquivo(disco / "Listas.lst");
        disco.SomenteLeitura(true);
        const std::string texto = TextoDaFalha([&] { SalvaLista(novas, disco / "Listas.lst"); });
        ConfereTexto(texto, disco / "Listas.lst", kSoLeitura);
        ConfereListasAntigas(disco.Caminho(), bytes, antigas);
        EXPECT_TRUE(temporario.Vazio());
        disco.SomenteLeitura(false);
    }
    {
        SCOPED_TRACE("the temporary folder read-only");
        PastaTemporaria programa;
        TemporarioPrivado temporario(disco.Caminho());
        SalvaLista(antigas, programa / "Listas.lst");
        const std::string bytes = LeArquivo(programa / "Listas.lst");
        disco.SomenteLeitura(true);
        const std::string texto = TextoDaFalha([&] { SalvaLista(novas, programa / "Listas.lst"); });
        ConfereTexto(texto, programa / "Listas.lst", kSoLeitura);
        // The folder that could not be written is the system's temporary one: it is named.
        EXPECT_THAT(texto, EndsWith(std::string(" (na pasta temporária do sistema, \""_cp) +
                                    disco.Caminho().string() + "\")"));
        ConfereListasAntigas(programa.Caminho(), bytes, antigas);

        InteracaoRoteirizada interacao;
        interacao.pastaEscolhida = programa.Caminho();
        ConfereTexto(TextoDaFalha([&] { Gera(dados, interacao); }), programa / kNomeVld,
                     kSoLeitura);
        EXPECT_EQ(Nomes(programa.Caminho()), Textos{"Listas.lst"});
        disco.SomenteLeitura(false);
        EXPECT_EQ(Nomes(disco.Caminho()), Textos{"Listas.lst"});
    }
    {
        SCOPED_TRACE("the chosen folder read-only");
        TemporarioPrivado temporario;
        disco.SomenteLeitura(true);
        InteracaoRoteirizada interacao;
        interacao.pastaEscolhida = disco.Caminho();
        const std::string texto = TextoDaFalha([&] { Gera(dados, interacao); });
        EXPECT_EQ(texto, std::string(kNaoFoiPossivel) + "criar o arquivo \"" +
                             (disco / kNomeVld).string() + "\": " + std::string(kSoLeitura));
        EXPECT_TRUE(temporario.Vazio());
        EXPECT_TRUE(interacao.mensagens.empty());
        disco.SomenteLeitura(false);
    }
}

TEST(FalhasDeGravacao, AFolderWithoutWritePermissionLosesNothing) {
    PastaTemporaria programa;
    const ListasReferencia antigas = ListasAleatorias({300, 200, 100, 50, 40, 30, 20}, 5);
    SalvaLista(antigas, programa / "Listas.lst");
    const std::string bytes = LeArquivo(programa / "Listas.lst");
    TemporarioPrivado temporario;
    fs::permissions(temporario.Caminho(), fs::perms::all, fs::perm_options::add);
    fs::permissions(programa.Caminho(),
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::replace);
    std::string texto;
    {
        // Root writes anywhere: it acts as another user for this.
        teste::ComoOutroUsuario outro;
        if (::geteuid() == 0) GTEST_SKIP() << "cannot act as another user";
        texto = TextoDaFalha([&] {
            SalvaLista(ListasAleatorias({10, 10, 10, 10, 10, 10, 10}, 6), programa / "Listas.lst");
        });
    }
    EXPECT_EQ(texto, std::string(kNaoFoiPossivel) + "criar o arquivo \"" +
                         (programa / "Listas.lst").string() + "\": acesso negado");
    EXPECT_TRUE(temporario.Vazio());
    ConfereListasAntigas(programa.Caminho(), bytes, antigas);
}

}  // namespace
}  // namespace quenvara

#endif  // _WIN32
