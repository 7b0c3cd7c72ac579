// JanelaPrincipal, the form TForm1 (resources/Unit1.ui): the main window. The "Abrir" page with
// the file's information, the "Verificar" page with the record grid StringGrid1 and the error grid
// GridErros, the "Resumo" page with the errors grouped by value (GridResumo), and the handlers
// that open a record file, generate the import file, open a record's details, fix a whole
// group of errors, and undo, redo and write the corrections of the records' fields.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "desktop/InteracaoDesktop.h"
#include "session/Sessao.h"
#include "ui_Unit1.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;

namespace quenvara {

class Ancoragem;
class DelegadoRegistro;
class GuardaGeometria;
class DialogoRelacaoPais;
class JanelaDetalhes;
class ModeloTabela;
class PaginaResumo;
class RevalidacaoAutomatica;
class TelaAbertura;

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT

  public:
    // Creating the window runs FormCreate, which loads the session's reference lists. The
    // window shows the session's state and hears of its every change; `interacao`, the
    // session's conversation with the user, shows a load in this window's controls.
    JanelaPrincipal(Sessao& sessao, InteracaoDesktop& interacao, QWidget* pai = nullptr);
    ~JanelaPrincipal() override;

    // The splash window, the details window and the relation dialog, created after this one.
    // Any may be absent.
    void DefineJanelas(TelaAbertura* abertura, JanelaDetalhes* detalhes,
                       DialogoRelacaoPais* relacao);

    // True when "Listas.lst" was missing at start: the user was told, and the program ends
    // without being shown.
    bool DeveEncerrar() const { return deveEncerrar_; }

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

    // The controls, by what they show (each returns the control the form names).
    QTabWidget* Paginas() const { return ui->PageControl1; }
    QWidget* PaginaAbrir() const { return ui->TabSheet1; }
    QWidget* PaginaVerificar() const { return ui->TabSheet2; }
    QPushButton* BotaoAbrir() const { return ui->BT_Abrir; }
    QPushButton* BotaoSalvar() const { return ui->BT_Salvar; }
    // "&Salvar" beside the page tabs, shown on the pages without BT_Salvar (no control of the
    // form): the import file can be generated from every page, with the same Alt+S.
    QPushButton* BotaoSalvarPaginas() const { return salvarPaginas_; }
    // Beside the page tabs on every page (no controls of the form): the corrections of the
    // records' fields undone and redone (also Ctrl+Z and Ctrl+Y), and written into the record
    // file.
    QPushButton* BotaoDesfazer() const { return desfazer_; }
    QPushButton* BotaoRefazer() const { return refazer_; }
    QPushButton* BotaoSalvarCorrecoes() const { return salvarCorrecoes_; }
    QLabel* RotuloNomeArquivo() const { return ui->Label13; }
    QLabel* RotuloTamanho() const { return ui->Label4; }
    QLabel* RotuloQtdRegistros() const { return ui->Label5; }
    QLabel* RotuloCodificacao() const { return ui->LabelCodificacao; }
    QLabel* RotuloRevalidacao() const { return ui->LabelRevalidacao; }
    // The lines the last load left out (skipped, or where the reading stopped): the first
    // numbers, the whole list in its hint when they are more.
    QLabel* RotuloLinhasIgnoradas() const { return ui->LabelLinhasIgnoradas; }
    QLabel* RotuloCarga() const { return ui->Label8; }
    QProgressBar* BarraCarga() const { return ui->Gauge1; }
    QTableView* GradeRegistros() const { return ui->StringGrid1; }
    QTableView* GradeErros() const { return ui->GridErros; }
    QLabel* RotuloTotalErros() const { return ui->Label7; }
    // The fixed captions and frames around them.
    QWidget* AreaAbrir() const { return ui->AreaAbrir; }
    QGroupBox* GrupoArquivo() const { return ui->GroupBox1; }
    QLabel* LegendaNomeArquivo() const { return ui->Label1; }
    QLabel* LegendaTamanho() const { return ui->Label2; }
    QLabel* LegendaQtdRegistros() const { return ui->Label3; }
    QGroupBox* GrupoErros() const { return ui->GroupBox2; }
    QLabel* LegendaTotalErros() const { return ui->Label6; }
    // The "Resumo" page (TabSheet3), with its own controls.
    PaginaResumo& Resumo() const { return *resumo_; }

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
    // The corrections of the records' fields.
    void DesfazerClick();
    void RefazerClick();
    void SalvarCorrecoesClick();

  protected:
    void showEvent(QShowEvent* evento) override;
    // Closing with corrections not yet written asks first, and may be called off.
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

  private:
    void ConfiguraJanela();
    // The window grows (and maximizes) from its designed size, the grids taking the room, and
    // comes back where it was left at the last run.
    void PermiteRedimensionar();
    // "&Salvar" on the pages other than "Abrir".
    void OfereceSalvarEmTodasPaginas();
    // "Desfazer", "Refazer" and "Salvar correções" beside the page tabs, with their keys.
    void OfereceCorrecoes();
    // The corrections' buttons as the session's corrections stand.
    void MostraCorrecoes();
    // The grids read the tables again where the user stands: corrections changed some rows.
    void AtualizaGradesNoLugar();
    void ConfiguraGrades();
    // Shows what changed in the session.
    void SessaoMudou(MudancaSessao mudanca);
    // The grids read the tables again, first row selected.
    void AtualizaGrades();
    // The error total of the error grid as it stands.
    void MostraTotalErros();
    // The record file's full name, shortened to fit when it is long.
    void MostraNomeArquivo(const QString& nome);
    // After a load: the record count and error total shown, and the page with the errors in
    // front when there are errors.
    void MostraResultadoCarga();
    // A new file chosen: it is the one watched, and nothing is said of the one before.
    void AcompanhaArquivo();
    // Whether the file was read as UTF-8, and how many of its characters were replaced.
    void MostraCodificacao();
    // Which lines of the file the last load left out of the records.
    void MostraLinhasIgnoradas();
    // The grid row at the top of a grid's selection, 0 when nothing is selected.
    static std::int64_t TopoSelecao(const QTableView* grade);

    std::unique_ptr<Ui::TForm1> ui;
    Sessao& sessao_;
    InteracaoDesktop& interacao_;
    RevalidacaoAutomatica* revalidacaoAutomatica_ = nullptr;
    std::size_t ouvinte_ = 0;
    ModeloTabela* modeloRegistros_ = nullptr;
    ModeloTabela* modeloErros_ = nullptr;
    DelegadoRegistro* delegado_ = nullptr;
    std::unique_ptr<PaginaResumo> resumo_;
    TelaAbertura* abertura_ = nullptr;
    JanelaDetalhes* detalhes_ = nullptr;
    Ancoragem* ancoragem_ = nullptr;
    GuardaGeometria* geometria_ = nullptr;
    QPushButton* salvarPaginas_ = nullptr;
    QPushButton* desfazer_ = nullptr;
    QPushButton* refazer_ = nullptr;
    QPushButton* salvarCorrecoes_ = nullptr;
    bool deveEncerrar_ = false;
    bool mostrado_ = false;
};

}  // namespace quenvara
