// File sharing between this program and others, as Windows enforces it: the record file is read
// with writers kept out, files being written may be read by others, the archive's rebuild file
// is shared with nobody. Other systems have no share modes; there these tests are skipped.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "base/Arquivo.h"
#include "base/Falha.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"
#include "validation/CarregarArquivo.h"
#include "validation/TamanhoDoArquivo.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::PastaTemporaria;

#ifdef _WIN32

// Another program's handle on a file, asking for `acesso` and letting others read and write.
class OutroPrograma {
  public:
    // `handle_` is declared before `erro_`, so the open runs first and GetLastError() is read
    // right after it; swapping the two fields would record a stale error. The share mode leaves
    // out FILE_SHARE_DELETE, which the replacement test below relies on.
    OutroPrograma(const fs::path& caminho, DWORD acesso)
        : handle_(CreateFileW(caminho.c_str(), acesso, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)),
          erro_(GetLastError()) {}
    ~OutroPrograma() {
        if (Aberto()) CloseHandle(handle_);
    }
    // A copy would close the same handle a second time.
    OutroPrograma(const OutroPrograma&) = delete;
    OutroPrograma& operator=(const OutroPrograma&) = delete;

    bool Aberto() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Only meaningful when Aberto() is false, since a successful open need not leave a useful
    // error code.
    DWORD Erro() const { return erro_; }

  private:
    HANDLE handle_;
    DWORD erro_;
};

// Whether the system keeps a reader that excludes writers out of a file open for writing
// (Windows does; an emulator may not).
bool CompartilhamentoRespeitado(const fs::path& pasta) {
    const fs::path sonda = pasta / "sonda";
    EscreveArquivo(sonda, "x");
    // Shares both reading and writing, so it raises no objection itself: a refusal of the next
    // open comes from that reader's own share mode, which does not admit the write access already
    // granted here.
    const OutroPrograma escritor(sonda, GENERIC_WRITE);
    const HANDLE leitor = CreateFileW(sonda.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (leitor == INVALID_HANDLE_VALUE) return true;
    CloseHandle(leitor);
    return false;
}

#endif

class Compartilhamento : public ::testing::Test {
  protected:
    // GTEST_SKIP in SetUp keeps the test body from running. The bodies still need their own
    // #ifdef, because OutroPrograma exists only on Windows.
    void SetUp() override {
#ifdef _WIN32
        if (!CompartilhamentoRespeitado(pasta_.Caminho())) {
            GTEST_SKIP() << "this system does not enforce the share modes of open files";
        }
#else
        GTEST_SKIP() << "only Windows keeps other programs out of an open file";
#endif
    }

    // GoogleTest builds a new fixture object for each test, so two tests can both use "vendas.csv"
    // without meeting.
    PastaTemporaria pasta_;
};

TEST_F(Compartilhamento, ARecordFileHeldOpenForWritingIsNotLoaded) {
#ifdef _WIN32
    const fs::path registros = pasta_ / "vendas.csv";
    EscreveArquivo(registros, teste::LinhaRegistro() + "\r\n");
    teste::DadosCarga dados;
    teste::DefineListasPadrao(dados.Listas);
    // Taken before the editor opens the file, and used by both loads below.
    dados.TamanhoArquivo = TamanhoDoArquivo(registros);
    teste::InteracaoRoteirizada interacao;
    {
        // The inner block sets the lifetime of this handle: its closing brace releases the file
        // for the second load.
        const OutroPrograma editor(registros, GENERIC_WRITE);
        ASSERT_TRUE(editor.Aberto()) << editor.Erro();
        EXPECT_EQ(dados.Carrega(registros, interacao).situacao, SituacaoCarga::NaoAberto);
        EXPECT_EQ(interacao.mensagens,
                  std::vector<std::string>{
                      std::string("O arquivo .CSV está aberto. Feche-o e tente novamente!\r"_cp) +
                      TextoDoCaminho(registros)});
        EXPECT_EQ(dados.QtdRegistros, 0);
    }
    // Once the other program lets go, the same file loads.
    interacao.mensagens.clear();
    EXPECT_EQ(dados.Carrega(registros, interacao).situacao, SituacaoCarga::Carregado);
    EXPECT_TRUE(interacao.mensagens.empty());
    EXPECT_EQ(dados.QtdRegistros, 1);
#endif
}

TEST_F(Compartilhamento, WhatOthersMayDoWithAFileThisProgramHoldsOpen) {
#ifdef _WIN32
    struct Caso {
        const char* nome;
        Arquivo::Modo modo;
        bool outroLe;
        bool outroEscreve;
    };
    // Each name doubles as the file name, so no case sees another's file. In the "reading" case,
    // for example, a second reader gets in while a writer is turned away with a sharing violation.
    const std::vector<Caso> casos = {
        {"reading", Arquivo::Modo::LeituraCompartilhada, true, false},
        {"writing", Arquivo::Modo::Escrita, true, false},
        {"exclusive", Arquivo::Modo::CriacaoExclusiva, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const fs::path caminho = pasta_ / caso.nome;
        // The exclusive mode has to create the file itself, so nothing is put there beforehand.
        if (caso.modo != Arquivo::Modo::CriacaoExclusiva) EscreveArquivo(caminho, "dados");
        Arquivo nosso = Arquivo::Abre(caminho, caso.modo);
        // Stays open while the writer below tries. As it shares reading and writing, it cannot
        // cause that writer's refusal; only `nosso` can. Sharing writing also lets it open beside
        // our own write handle.
        const OutroPrograma leitor(caminho, GENERIC_READ);
        EXPECT_EQ(leitor.Aberto(), caso.outroLe);
        const OutroPrograma escritor(caminho, GENERIC_WRITE);
        EXPECT_EQ(escritor.Aberto(), caso.outroEscreve);
        if (!escritor.Aberto()) {
            EXPECT_EQ(escritor.Erro(), DWORD{ERROR_SHARING_VIOLATION});
        }
    }
#endif
}

TEST_F(Compartilhamento, AFileAnotherProgramWritesIsSaidToBeInUse) {
#ifdef _WIN32
    const fs::path arquivo = pasta_ / "vendas.csv";
    EscreveArquivo(arquivo, "dados");
    const OutroPrograma editor(arquivo, GENERIC_WRITE);
    ASSERT_TRUE(editor.Aberto()) << editor.Erro();
    for (const auto& [modo, acao] : {std::pair{Arquivo::Modo::LeituraCompartilhada, "abrir"},
                                     std::pair{Arquivo::Modo::Escrita, "criar"}}) {
        try {
            Arquivo::Abre(arquivo, modo);
            // ADD_FAILURE rather than FAIL, which would return from the test before the second
            // mode is tried.
            ADD_FAILURE() << "no failure raised";
        } catch (const Falha& falha) {
            EXPECT_EQ(falha.Texto(),
                      std::string("Não foi possível "_cp) + acao + " o arquivo \"" +
                          TextoDoCaminho(arquivo) +
                          std::string("\": o arquivo está em uso por outro programa"_cp));
        }
    }
    // The refused open for writing must not have truncated the file. The editor still holds it
    // here, but shares reading.
    EXPECT_EQ(teste::LeArquivo(arquivo), "dados");
#endif
}

TEST_F(Compartilhamento, AFileAnotherProgramHoldsOpenIsNotReplaced) {
#ifdef _WIN32
    const fs::path alvo = pasta_ / "Listas.lst";
    const fs::path novo = pasta_ / "novo";
    EscreveArquivo(alvo, "antigo");
    EscreveArquivo(novo, "novo");
    {
        // A reader that does not let the file be deleted or renamed over.
        const OutroPrograma leitor(alvo, GENERIC_READ);
        ASSERT_TRUE(leitor.Aberto()) << leitor.Erro();
        try {
            SubstituiArquivo(novo, alvo);
            FAIL() << "no failure raised";
        } catch (const Falha& falha) {
            EXPECT_EQ(falha.Texto(), std::string("Não foi possível substituir o arquivo \""_cp) +
                                         TextoDoCaminho(alvo) + "\": acesso negado");
        }
        // Checked while the reader is still open, to show that the failed attempt left the
        // target's content in place.
        EXPECT_EQ(teste::LeArquivo(alvo), "antigo");
    }
    // Uses the same source again, so the failed attempt must also have left `novo` where it was.
    SubstituiArquivo(novo, alvo);
    EXPECT_EQ(teste::LeArquivo(alvo), "novo");
#endif
}

}  // namespace
}  // namespace quenvara
