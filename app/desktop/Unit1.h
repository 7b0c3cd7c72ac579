// TForm1, the main window: the "Abrir" page with the file's information, the "Verificar" page
// with the record grid StringGrid1 and the error grid GridErros, and the handlers that open a
// record file, generate the import file and open a record's details.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/DadosSistema.h"
#include "app/desktop/InteracaoDesktop.h"

class QTableView;

namespace Ui {
class TForm1;
}

namespace quenvara {

class DelegadoRegistro;
class ModeloErros;
class ModeloRegistros;
class TForm2;
class TForm4;

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    // Creating the window runs FormCreate, which loads the reference lists from `caminhoListas`
    // (the program uses CaminhoListasPadrao()).
    TForm1(DadosSistema& dados, std::filesystem::path caminhoListas, QWidget* pai = nullptr);
    ~TForm1() override;

    // The splash window and the details window, created after this one. Either may be absent.
    void DefineJanelas(TForm4* abertura, TForm2* detalhes);

    // True when "Listas.lst" was missing at start: the user was told, and the program ends
    // without being shown.
    bool DeveEncerrar() const { return deveEncerrar_; }

    DadosSistema& Dados() { return dados_; }
    const std::filesystem::path& CaminhoListas() const { return caminhoListas_; }

    // Operations the review windows call back.
    // Writes the seven lists back into the "Listas.lst" loaded at start.
    void SalvaLista();
    // Empties both grids and the counters.
    void LimpaGrades();
    // Loads and validates a file into the grids; false when it could not be opened, so that the
    // calling action is abandoned.
    bool CarregarArquivo(const std::filesystem::path& NomeArquivo);
    // After a load: the record count and error total shown, ArquivoAberto true, and the page
    // with the errors in front when there are errors.
    void MostraResultadoCarga();
    // The tables were changed from outside: the grids read them again, first row selected.
    void AtualizaGrades();

    // Opens a record file as "&Abrir" does once its dialog has given a name.
    void AbreArquivo(const std::filesystem::path& NomeArquivo);

    // Handlers.
    void FormCreate();
    void FormShow();
    void BT_AbrirClick();
    void BT_SalvarClick();
    void TabSheet2Show();
    void StringGrid1DblClick();
    void GridErrosDblClick();

  protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

  private:
    void ConfiguraJanela();
    void ConfiguraGrades();
    // The grid row at the top of a grid's selection, 0 when nothing is selected.
    static std::int64_t TopoSelecao(const QTableView* grade);

    std::unique_ptr<Ui::TForm1> ui;
    DadosSistema& dados_;
    std::filesystem::path caminhoListas_;
    std::unique_ptr<InteracaoDesktop> interacao_;
    ModeloRegistros* modeloRegistros_ = nullptr;
    ModeloErros* modeloErros_ = nullptr;
    DelegadoRegistro* delegado_ = nullptr;
    TForm4* abertura_ = nullptr;
    TForm2* detalhes_ = nullptr;
    bool deveEncerrar_ = false;
    bool carregando_ = false;
    bool mostrado_ = false;
};

}  // namespace quenvara
