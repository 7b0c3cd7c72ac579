// Record files that are not what a shop writes: binary garbage, a line of a gigabyte, code 0
// bytes, every byte value inside a field, a UTF-8 byte order mark; and files that vanish, shrink
// or cannot be read while the user loads them. Each gets a clear answer: records where the
// rules find them, a question for each line without its 24 fields, a message the user can act
// on; never a crash, never a hang, never memory that grows with the line.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "apoio/ApoioFalhas.h"
#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "apoio/MemoriaFilho.h"
#include "base/Arquivo.h"
#include "base/Falha.h"
#include "base/Texto.h"
#include "validation/CarregarArquivo.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::InteracaoRoteirizada;
using teste::LinhaRegistro;
using teste::PastaTemporaria;

constexpr std::string_view kPergunta = "Erro na importação"_cp;
constexpr std::string_view kCancelada =
    "Importação Cancelada!\rFaça a correção do arquivo e tente novamete."_cp;

std::string TextoLinhaCurta(std::int64_t linha) {
    std::string texto = "A linha " + std::to_string(linha);
    texto.append(
        " do arquivo CSV não possui \r todas as colunas e será ignorada.\r\rDeseja continuar a "
        "verificação?"_cp);
    return texto;
}

// One load, with the shop's lists, and what the user saw of it.
struct Carga {
    PastaTemporaria pasta;
    teste::DadosCarga dados;
    InteracaoRoteirizada interacao;
    ResultadoCarga resultado;

    Carga() { teste::DefineListasPadrao(dados.Listas); }

    void Executa(std::string_view conteudo) {
        EscreveArquivo(pasta / "vendas.csv", conteudo);
        ExecutaArquivo(pasta / "vendas.csv");
    }
    void ExecutaArquivo(const fs::path& caminho) {
        dados.TamanhoArquivo = TamanhoDoArquivo(caminho);
        resultado = dados.Carrega(caminho, interacao);
    }
    std::string Celula(int coluna, std::int64_t registro) const {
        return std::string(dados.Registros.Celula(coluna, registro));
    }
};

TEST(RegistrosHostis, BinaryGarbageIsAskedAboutLineByLineAndNoStopsIt) {
    std::mt19937 gerador(2024);
    std::string lixo(256 * 1024, '\0');
    for (char& c : lixo)
        c = static_cast<char>(gerador() & 0xFF);

    Carga tudo;
    tudo.Executa(lixo);
    EXPECT_EQ(tudo.resultado.situacao, SituacaoCarga::Carregado);
    EXPECT_EQ(tudo.dados.QtdRegistros, tudo.dados.Registros.QtdRegistros());
    EXPECT_EQ(tudo.dados.TotalErros, tudo.dados.Erros.QtdErros());
    ASSERT_FALSE(tudo.interacao.perguntas.empty());
    // Each short line is asked about once, by its own number, in order.
    std::int64_t anterior = 0;
    for (std::size_t i = 0; i < tudo.interacao.perguntas.size(); ++i) {
        const std::int64_t linha = tudo.resultado.linhasCurtas[i];
        EXPECT_GT(linha, anterior);
        EXPECT_EQ(tudo.interacao.perguntas[i].legenda, kPergunta);
        EXPECT_EQ(tudo.interacao.perguntas[i].texto, TextoLinhaCurta(linha));
        anterior = linha;
    }

    // No at the first question: nothing loaded, the user is told so.
    Carga parada;
    parada.interacao.respostaPadrao = false;
    parada.Executa(lixo);
    EXPECT_TRUE(parada.resultado.interrompido);
    EXPECT_EQ(parada.interacao.perguntas.size(), 1u);
    EXPECT_EQ(parada.interacao.mensagens, std::vector<std::string>{std::string(kCancelada)});
    EXPECT_EQ(parada.dados.QtdRegistros, tudo.resultado.linhasCurtas[0] - 1);
}

#ifndef _WIN32

// Heavy (a gigabyte through a pipe): see tests/CMakeLists.txt.
TEST(RegistrosHostisPesado, ALineOfAGigabyteLoadsInBoundedMemory) {
    // Through a pipe, so that the gigabyte is never on disk nor in memory: a record whose first
    // field runs for a gigabyte without a separator, then a record without fault. Loaded in a
    // child process, whose peak memory is the load's alone.
    PastaTemporaria pasta;
    const fs::path fifo = pasta / "vendas.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const teste::MedidaFilho carga = teste::MedeEmFilho([&] {
        constexpr std::size_t kGigabyte = std::size_t{1} << 30;
        std::thread escritor([&] {
            Arquivo saida = Arquivo::Abre(fifo, Arquivo::Modo::Escrita);
            const std::string bloco(std::size_t{1} << 20, '7');
            saida.Escreve("0");
            for (std::size_t escritos = 0; escritos < kGigabyte; escritos += bloco.size())
                saida.Escreve(bloco);
            saida.Escreve(";" + LinhaRegistro().substr(3) + "\n" + LinhaRegistro() + "\n");
            saida.Fecha();
        });
        teste::DadosCarga dados;
        teste::DefineListasPadrao(dados.Listas);
        InteracaoRoteirizada interacao;
        // A pipe named by the user is refused (see below); read here as a caller that knows it
        // is one, so that the reading itself is what is measured.
        const ResultadoCarga resultado = CarregarArquivoLocalizado(
            {fifo, false, true, 0}, 0, {dados.Listas, dados.Registros, dados.Erros}, interacao);
        escritor.join();
        return std::string(resultado.situacao == SituacaoCarga::Carregado ? "Carregado" : "?") +
               " perguntas " + std::to_string(interacao.perguntas.size()) + " registros " +
               std::to_string(resultado.qtdRegistros) + " erros " +
               std::to_string(dados.Erros.QtdErros()) + " campo1 " +
               std::string(dados.Registros.Celula(1, 1)) + " campo24 " +
               std::string(dados.Registros.Celula(24, 1));
    });
    ASSERT_TRUE(carga.medida) << carga.relato;
    // The first field cut to its width of 2.
    EXPECT_EQ(carga.relato, "Carregado perguntas 0 registros 2 erros 0 campo1 07 campo24 JOAO");
    EXPECT_LT(carga.crescimento, std::int64_t{64} << 20);
}

TEST(RegistrosHostis, APipeIsRefusedAtOnce) {
    // Nobody writes into the pipe: opening it would wait for ever.
    PastaTemporaria pasta;
    const fs::path fifo = pasta / "vendas.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    teste::DadosCarga dados;
    InteracaoRoteirizada interacao;
    auto carga = std::async(std::launch::async, [&] { return dados.Carrega(fifo, interacao); });
    if (carga.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        Arquivo::Abre(fifo, Arquivo::Modo::Escrita).Fecha();  // lets the stuck load end
        FAIL() << "the load waited on the pipe";
    }
    EXPECT_EQ(carga.get().situacao, SituacaoCarga::NaoAberto);
    EXPECT_EQ(
        interacao.mensagens,
        std::vector<std::string>{"O arquivo \"" + fifo.string() +
                                 std::string("\" não é um arquivo comum e não pode ser lido."_cp)});
    EXPECT_EQ(interacao.fins, 1);
}

#endif  // _WIN32

TEST(RegistrosHostis, ACode0EndsItsLine) {
    struct Caso {
        const char* onde;
        std::string linha;
        std::int64_t registros;
        std::string nome;  // cell 24 of the record when there is one
    };
    const std::string nul(1, '\0');
    const std::vector<Caso> casos = {
        {"inside field 12", LinhaRegistro({{12, "JOAO" + nul + "DA SILVA"}}), 0, ""},
        {"at the start", nul + LinhaRegistro(), 0, ""},
        {"inside the last field", LinhaRegistro({{24, "JO" + nul + "AO"}}), 1, "JO"},
        {"after the last field", LinhaRegistro() + ";" + nul + ";x;y", 1, "JOAO"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.onde);
        Carga carga;
        carga.Executa(caso.linha + "\r\n" + LinhaRegistro() + "\r\n");
        ASSERT_EQ(carga.dados.QtdRegistros, caso.registros + 1);
        EXPECT_EQ(carga.interacao.perguntas.size(), caso.registros == 1 ? 0u : 1u);
        if (caso.registros == 1) {
            EXPECT_EQ(carga.Celula(24, 1), caso.nome);
        }
        // The line after it is read as usual.
        EXPECT_EQ(carga.Celula(7, caso.registros + 1), "ABC123");
    }
}

// A byte in the middle of a company name ("A", the byte, "B"): only the bytes the line rules
// name do anything; every other byte, cp1252 letters and control codes alike, stays in the cell.
TEST(RegistrosHostis, EveryByteValueInsideAField) {
    for (int valor = 0; valor < 256; ++valor) {
        const char b = static_cast<char>(valor);
        SCOPED_TRACE("byte " + std::to_string(valor));
        Carga carga;
        carga.Executa(LinhaRegistro({{12, std::string("A") + b + "B"}}) + "\r\n");
        const std::size_t perguntas = carga.interacao.perguntas.size();
        switch (b) {
            case '\0':  // ends the line: 11 fields and "A"
            case '\'':  // opens a quote to the end of the line: 12 fields
            case '"':
                EXPECT_EQ(carga.dados.QtdRegistros, 0);
                EXPECT_EQ(perguntas, 1u);
                break;
            case '\n':  // two lines, neither whole
                EXPECT_EQ(carga.dados.QtdRegistros, 0);
                EXPECT_EQ(perguntas, 2u);
                break;
            case '\r':  // not followed by a line feed: dropped
                ASSERT_EQ(carga.dados.QtdRegistros, 1);
                EXPECT_EQ(carga.Celula(12, 1), "AB");
                break;
            case ';':  // one field more: the rest moves one place on, the 25th is dropped
                ASSERT_EQ(carga.dados.QtdRegistros, 1);
                EXPECT_EQ(carga.Celula(12, 1), "A");
                EXPECT_EQ(carga.Celula(13, 1), "B");
                EXPECT_EQ(carga.Celula(24, 1), "SSP");
                break;
            default:
                ASSERT_EQ(carga.dados.QtdRegistros, 1);
                EXPECT_EQ(perguntas, 0u);
                EXPECT_EQ(carga.Celula(12, 1), std::string("A") + b + "B");
                EXPECT_EQ(carga.dados.TotalErros, 0);
                break;
        }
    }
}

TEST(RegistrosHostis, AByteOrderMarkIsDroppedAndTheFileReadAsUtf8) {
    // A file saved as UTF-8 "with BOM" starts with EF BB BF. Read as cp1252 they were "ï»¿" at
    // the start of the first field, cut to "ï»" without an error; the mark says the file is
    // UTF-8, and it is dropped: the first field is "01" like the others.
    Carga carga;
    carga.Executa("\xEF\xBB\xBF" + LinhaRegistro() + "\r\n" + LinhaRegistro() + "\r\n");
    ASSERT_EQ(carga.dados.QtdRegistros, 2);
    EXPECT_EQ(carga.Celula(1, 1), "01");
    EXPECT_EQ(carga.Celula(1, 2), "01");
    EXPECT_EQ(carga.dados.TotalErros, 0);
    EXPECT_EQ(carga.resultado.codificacao, CodificacaoArquivo::Utf8);
}

// An interaction that does something to the file at a given moment of the load.
struct InteracaoComEfeito : InteracaoRoteirizada {
    std::function<void()> aoIniciar;
    std::function<void()> aoProgredir;
    void InicioCarga(std::string_view rotulo) override {
        InteracaoRoteirizada::InicioCarga(rotulo);
        if (aoIniciar) std::exchange(aoIniciar, nullptr)();
    }
    void ProgressoCarga(int percentual, std::int64_t qtd) override {
        InteracaoRoteirizada::ProgressoCarga(percentual, qtd);
        if (aoProgredir) std::exchange(aoProgredir, nullptr)();
    }
};

// Several read blocks of records.
std::string MuitosRegistros(int quantos) {
    std::string conteudo;
    for (int i = 0; i < quantos; ++i)
        conteudo += LinhaRegistro() + "\r\n";
    return conteudo;
}

TEST(ArquivoQueMuda, AFileGoneBeforeItIsOpenedIsMissing) {
    PastaTemporaria pasta;
    EscreveArquivo(pasta / "vendas.csv", LinhaRegistro());
    teste::DadosCarga dados;
    InteracaoComEfeito interacao;
    interacao.aoIniciar = [&] { fs::remove(pasta / "vendas.csv"); };
    const ResultadoCarga resultado = dados.Carrega(pasta / "vendas.csv", interacao);
    EXPECT_EQ(resultado.situacao, SituacaoCarga::Inexistente);
    EXPECT_EQ(interacao.mensagens, std::vector<std::string>{"Arquivo inexistente."});
    EXPECT_EQ(interacao.fins, 1);
}

TEST(ArquivoQueMuda, AFileDeletedWhileItLoadsIsReadToItsEnd) {
#ifdef _WIN32
    GTEST_SKIP() << "an open file cannot be deleted";
#endif
    // The open file stays readable: the load is whole, as the file was when it was opened.
    Carga carga;
    const std::string conteudo = MuitosRegistros(12000);
    EscreveArquivo(carga.pasta / "vendas.csv", conteudo);
    InteracaoComEfeito interacao;
    interacao.aoProgredir = [&] { fs::remove(carga.pasta / "vendas.csv"); };
    carga.dados.TamanhoArquivo = static_cast<std::int64_t>(conteudo.size());
    const ResultadoCarga resultado = carga.dados.Carrega(carga.pasta / "vendas.csv", interacao);
    EXPECT_EQ(resultado.situacao, SituacaoCarga::Carregado);
    EXPECT_FALSE(fs::exists(carga.pasta / "vendas.csv"));
    EXPECT_EQ(carga.dados.QtdRegistros, 12000);
}

TEST(ArquivoQueMuda, AFileCutShortWhileItLoadsIsAReadFailure) {
#ifdef _WIN32
    GTEST_SKIP() << "writers are kept out of an open record file";
#endif
    Carga carga;
    const std::string conteudo = MuitosRegistros(12000);  // about 3 read blocks
    const fs::path caminho = carga.pasta / "vendas.csv";
    EscreveArquivo(caminho, conteudo);
    InteracaoComEfeito interacao;
    interacao.aoProgredir = [&] { fs::resize_file(caminho, 100); };
    carga.dados.TamanhoArquivo = static_cast<std::int64_t>(conteudo.size());
    try {
        carga.dados.Carrega(caminho, interacao);
        FAIL() << "the shorter file was taken for a whole one";
    } catch (const Falha& falha) {
        EXPECT_EQ(falha.Texto(), std::string("Não foi possível ler o arquivo \""_cp) +
                                     caminho.string() +
                                     std::string("\": o arquivo ficou menor enquanto era lido"_cp));
    }
    // Neither a question about the half line where the reading stopped nor a message.
    EXPECT_TRUE(interacao.perguntas.empty());
    EXPECT_TRUE(interacao.mensagens.empty());
    EXPECT_EQ(interacao.fins, 1);
    EXPECT_GT(carga.dados.Registros.QtdRegistros(), 0);
    EXPECT_LT(carga.dados.Registros.QtdRegistros(), 12000);
}

TEST(ArquivoQueMuda, AFileWithoutReadPermissionCannotBeOpened) {
#ifdef _WIN32
    GTEST_SKIP() << "permissions do not keep the owner from reading";
#else
    Carga carga;
    carga.dados.NomeArquivoGerado = "TORVANEXA_01_01_2001.vld";
    const fs::path caminho = carga.pasta / "fechado.csv";
    EscreveArquivo(caminho, LinhaRegistro());
    fs::permissions(caminho, fs::perms::none);
    {
        teste::ComoOutroUsuario outro;  // root reads every file
        if (::geteuid() == 0) GTEST_SKIP() << "cannot act as another user";
        carga.ExecutaArquivo(caminho);
    }
    EXPECT_EQ(carga.resultado.situacao, SituacaoCarga::NaoAberto);
    EXPECT_EQ(carga.interacao.mensagens,
              std::vector<std::string>{
                  std::string("O arquivo .CSV está aberto. Feche-o e tente novamente!"_cp)});
    EXPECT_EQ(carga.interacao.fins, 1);
    EXPECT_EQ(carga.dados.QtdRegistros, 0);
    EXPECT_EQ(carga.dados.NomeArquivoGerado, "TORVANEXA_01_01_2001.vld");
#endif
}

}  // namespace
}  // namespace quenvara
