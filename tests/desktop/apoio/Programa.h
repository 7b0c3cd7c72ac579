// The program's windows wired as main() wires them, over a lists archive in a private folder,
// with every message box and file dialog answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <QTabWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "apoio/ApoioDesktop.h"
#include "apoio/ApoioTestes.h"
#include "app/JanelaPrincipal.h"
#include "app/PaginaResumo.h"
#include "desktop/InteracaoDesktop.h"
#include "review/DialogoRelacaoPais.h"
#include "review/JanelaDetalhes.h"
#include "session/Sessao.h"

namespace quenvara::teste {

// Small reference lists that the records of LinhaCsv pass.
ListasReferencia ListasTeste();

// Writes `listas` into a lists archive at `arquivo`.
void CriaArquivoListas(const std::filesystem::path& arquivo, const ListasReferencia& listas);

// One line of a record file: 24 fields that pass every check against ListasTeste(), with the
// fields of `trocas` (by column, 1 to 24) replaced. Texts are cp1252.
std::string LinhaCsv(const std::map<int, std::string>& trocas = {});

// The windows over one working session, without the splash.
struct Janelas {
    explicit Janelas(const std::filesystem::path& caminhoListas);

    InteracaoDesktop interacao;
    Sessao sessao;
    JanelaPrincipal principal;
    JanelaDetalhes detalhes;
    DialogoRelacaoPais relacao;
};

// A test with a private folder whose "programa" folder holds "Listas.lst" (ListasTeste()), its
// boxes and dialogs answered, and the windows created over it.
class ProgramaTeste : public ::testing::Test {
  protected:
    void SetUp() override;

    // Creates the windows again, as a new start of the program would.
    void Reinicia();
    // Writes `linhas` (each followed by CR LF) into a record file in the folder.
    std::filesystem::path ArquivoCsv(std::string_view nome, const std::vector<std::string>& linhas);
    // Opens a record file as the user does: the main window shown, the "Abrir" page brought
    // forward when another is, "&Abrir" clicked and the file chosen in its dialog.
    void Abre(const std::filesystem::path& arquivo);
    // Shows the main window (once), as the program's start does.
    void MostraPrincipal();
    // Brings `pagina` of the main window forward by a click on its tab.
    void ClicaPagina(QWidget* pagina);
    // Clicks "&Salvar", bringing its page forward first when another is in front.
    void ClicaSalvar();

    std::filesystem::path PastaPrograma() const { return pasta / "programa"; }

    JanelaPrincipal& Principal() { return janelas->principal; }
    JanelaDetalhes& Detalhes() { return janelas->detalhes; }
    DialogoRelacaoPais& Relacao() { return janelas->relacao; }
    // Asks the relation dialog itself for a relation of `nome`, running `noDialogo` in it.
    std::optional<std::string> PedeRelacao(std::string_view nome,
                                           const std::function<void()>& noDialogo) {
        AoAbrir quandoAbrir(&Relacao(), noDialogo);
        std::optional<std::string> resposta = Relacao().PedeRelacao(nome);
        EXPECT_TRUE(quandoAbrir.Executou());
        return resposta;
    }
    PaginaResumo& Resumo() { return Principal().Resumo(); }
    Sessao& Dados() { return janelas->sessao; }

    // What the main window shows, as the user reads it.
    QTabWidget* Paginas() { return Principal().Paginas(); }
    // The caption of the page in front: "Abrir", "Verificar" or "Resumo".
    QString PaginaMostrada() { return Paginas()->tabText(Paginas()->currentIndex()); }
    QString NomeArquivoMostrado() { return Principal().RotuloNomeArquivo()->text(); }
    QString TamanhoMostrado() { return Principal().RotuloTamanho()->text(); }
    QString QtdRegistrosMostrada() { return Principal().RotuloQtdRegistros()->text(); }
    QString TotalErrosMostrado() { return Principal().RotuloTotalErros()->text(); }
    QString CodificacaoMostrada() { return Principal().RotuloCodificacao()->text(); }
    QString RevalidacaoMostrada() { return Principal().RotuloRevalidacao()->text(); }

    // The record the details window was opened for by `acao`, or -1 when it did not open.
    std::int64_t DetalhesAbertosPor(const std::function<void()>& acao) {
        std::int64_t aberto = -1;
        AoAbrir quandoAbrir(&Detalhes(), [&] {
            aberto = Detalhes().RegistroMostrado();
            Detalhes().reject();
        });
        acao();
        return aberto;
    }
    std::filesystem::path CaminhoListas() const { return PastaPrograma() / "Listas.lst"; }

    PastaTemporaria pasta;
    RespostasCaixas caixas;
    RespostasDialogos dialogos;
    std::unique_ptr<Janelas> janelas;
};

}  // namespace quenvara::teste
