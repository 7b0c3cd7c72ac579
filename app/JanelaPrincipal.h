// JanelaPrincipal, the form TForm1 (resources/Unit1.ui): the main window. The "Abrir" page with
// the file's information, the "Verificar" page with the record grid StringGrid1 and the error grid
// GridErros, the "Resumo" page with the errors grouped by value (GridResumo), and the handlers
// that open a record file, generate the import file, open a record's details and fix a whole
// group of errors.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "desktop/InteracaoDesktop.h"
#include "session/Sessao.h"

class QTableView;

namespace Ui {
class TForm1;
}

namespace quenvara {

class DelegadoRegistro;
class ModeloResumo;
class ModeloTabela;
class RevalidacaoAutomatica;
class JanelaDetalhes;
class TelaAbertura;

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT

  public:
    // Creating the window runs FormCreate, which loads the session's reference lists. The
    // window shows the session's state and hears of its every change; `interacao`, the
    // session's conversation with the user, shows a load in this window's controls.
    JanelaPrincipal(Sessao& sessao, InteracaoDesktop& interacao, QWidget* pai = nullptr);
    ~JanelaPrincipal() override;

    // The splash window and the details window, created after this one. Either may be absent.
    void DefineJanelas(TelaAbertura* abertura, JanelaDetalhes* detalhes);

    // True when "Listas.lst" was missing at start: the user was told, and the program ends
    // without being shown.
    bool DeveEncerrar() const { return deveEncerrar_; }

    Sessao& SessaoTrabalho() { return sessao_; }

    // The main window's own routines, carried out by the session.
    // Writes the seven lists back into "Listas.lst".
    void SalvaLista();
    // Empties both grids and the counters.
    void LimpaGrades();

    // Opens a record file as "&Abrir" does once its dialog has given a name.
    void AbreArquivo(const std::filesystem::path& NomeArquivo);

    // The open record file changed on disk: it is loaded again where the user is (the page,
    // the grids' rows), and the "Abrir" page says when. Called once the writes have settled
    // and the user is free (RevalidacaoAutomatica).
    void RevalidaArquivoAlterado();

    // Handlers.
    void FormCreate();
    void FormShow();
    void BT_AbrirClick();
    void BT_SalvarClick();
    void TabSheet2Show();
    void StringGrid1DblClick();
    void GridErrosDblClick();
    // The error grid's context menu: the errors as a CSV file, and the report as a PDF.
    void ExportaErrosCsv();
    void SalvaRelatorioPdf();
    // The "Resumo" page: the details of the chosen group's first record (a double-click, Enter
    // or "&Detalhes"), and the fix of the whole group: its value added to its list, or the
    // country name related to an official one.
    void GridResumoDblClick();
    void BT_Resumo_IncluirClick();
    void BT_Resumo_RelacionarClick();

  protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

  private:
    void ConfiguraJanela();
    void ConfiguraGrades();
    // Shows what changed in the session.
    void SessaoMudou(MudancaSessao mudanca);
    // The grids read the tables again, first row selected.
    void AtualizaGrades();
    // The record file's full name in Label13, shortened to fit when it is long.
    void MostraNomeArquivo(const QString& nome);
    // After a load: the record count and error total shown, and the page with the errors in
    // front when there are errors.
    void MostraResultadoCarga();
    // A new file chosen: it is the one watched, and nothing is said of the one before.
    void AcompanhaArquivo();
    // Whether the file was read as UTF-8, and how many of its characters were replaced.
    void MostraCodificacao();
    // The grid row at the top of a grid's selection, 0 when nothing is selected.
    static std::int64_t TopoSelecao(const QTableView* grade);
    // The "Resumo" page (JanelaPrincipalResumo.cpp): its grid and buttons, and what a change of the
    // session does to it. The page reads the session's summary when it is shown, and at every
    // change of the tables while it is shown.
    void ConfiguraResumo();
    void ResumoMudou(MudancaSessao mudanca);
    void AtualizaResumo();
    void AtualizaBotoesResumo();
    std::optional<GrupoResumo> GrupoSelecionado() const;
    // Back to the "Resumo" page after a fix made from it, while errors are left.
    void VoltaAoResumo();

    std::unique_ptr<Ui::TForm1> ui;
    Sessao& sessao_;
    InteracaoDesktop& interacao_;
    RevalidacaoAutomatica* revalidacaoAutomatica_ = nullptr;
    std::size_t ouvinte_ = 0;
    ModeloTabela* modeloRegistros_ = nullptr;
    ModeloTabela* modeloErros_ = nullptr;
    ModeloResumo* modeloResumo_ = nullptr;
    std::size_t ouvinteResumo_ = 0;
    bool resumoDesatualizado_ = true;
    DelegadoRegistro* delegado_ = nullptr;
    TelaAbertura* abertura_ = nullptr;
    JanelaDetalhes* detalhes_ = nullptr;
    bool deveEncerrar_ = false;
    bool mostrado_ = false;
};

}  // namespace quenvara
