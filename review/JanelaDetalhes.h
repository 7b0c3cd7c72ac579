// JanelaDetalhes, the form TForm2 (resources/Unit2.ui), "Detalhes do Registro": the 26 cells of
// one record beside their headers, the faulty fields in red with a hint that follows the pointer,
// the buttons that add a missing brand, kind, model or calibre to its list or relate an unknown
// country name to an official one, beside a faulty list field the corrections to the list's
// nearest entries, and a field's value edited where it is shown (F2 or a double-click).
#pragma once

#include <QDialog>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/CodigosErro.h"
#include "session/Sessao.h"
#include "ui_Unit2.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quenvara {

class GuardaGeometria;
class MotivosDetalhe;
class SugestoesDetalhe;
class DialogoRelacaoPais;

// Rows of the details window: row r shows column r of the record.
inline constexpr int kLinhasDetalhe = 26;

class JanelaDetalhes : public QDialog {
    Q_OBJECT

  public:
    explicit JanelaDetalhes(Sessao& sessao, QWidget* pai = nullptr);
    ~JanelaDetalhes() override;

    // The main window (which owns the messages of the revalidation) and the relation dialog,
    // created around this one.
    void DefineJanelas(QWidget* principal, DialogoRelacaoPais* relacao);

    // Shows record `registro` (its number, which is also its row in the record grid) modally;
    // returns once the user has closed the window, or a fix made in it has closed it.
    void MostraRegistro(std::int64_t registro);
    // Shows the record in the same way, without waiting: the window stays open until the
    // caller closes it (for looking at it from outside, as the tests do).
    void AbreRegistro(std::int64_t registro);

    // The record shown last (0 before the first showing).
    std::int64_t RegistroMostrado() const { return registro_; }
    // The codes found for the shown record, one per error row, in the error grid's order.
    const std::vector<int>& CodigosErro() const { return codigosErro_; }
    // The cp1252 text a row's value label shows.
    const std::string& Valor(int linha) const {
        return valores_.at(static_cast<std::size_t>(linha));
    }

    // The controls, by what they show (each returns the control the form names).
    QGroupBox* Grupo() const { return ui->GroupBox1; }
    QLabel* NomeDaLinha(int linha) const;                       // Label1 to Label26
    QLabel* ValorDaLinha(int linha) const;                      // Label27 to Label52
    QPushButton* BotaoDaCorrecao(CorrecaoErro correcao) const;  // BT_Adiciona_Marca, ...,
                                                                // BT_Rel_Pais; nullptr for none
    QFrame* PainelDica() const { return ui->Panel1; }
    QLabel* RotuloDica() const { return ui->Label53; }
    QPushButton* BotaoFechar() const { return ui->Button1; }
    // Beside a faulty list field (no controls of the form): "Corrigir para ..." for the record
    // shown and "em todos os N registros"; nullptr for a row that is no list field.
    QToolButton* CorrecaoDaLinha(int linha) const;
    QToolButton* CorrecaoEmTodosDaLinha(int linha) const;
    // Where a field's value is edited (no control of the form), shown over its value while it
    // is; the row whose value F2 edits, and its mark.
    QLineEdit* Editor() const { return editor_; }
    int LinhaAtual() const { return linhaAtual_; }
    QFrame* MarcaLinhaAtual() const { return marcaLinha_; }
    // Why a row's field is faulty, beside it (no label of the form).
    QLabel* MotivoDaLinha(int linha) const;

    // Handlers.
    void FormCreate();
    void FormShow();
    void CamposMouseMove(QLabel* rotulo, int x, int y);
    void GroupBox1MouseMove();
    void Button1Click();
    // The pointer over a correction button (BT_Adiciona_Marca to BT_Rel_Pais) shows its hint;
    // a press makes its fix.
    void BotaoCorrecaoMouseMove(CorrecaoErro correcao);
    void BotaoCorrecaoClick(CorrecaoErro correcao);
    // The corrections of the record's fields: a row chosen (a click on it), its value edited
    // (F2, a double-click on the value), the edit applied (Enter) or called off (Esc); a
    // suggestion taken, for this record or every record with the same fault; the last
    // correction undone (Ctrl+Z) or made again (Ctrl+Y).
    void SelecionaLinha(int linha);
    void EditaLinha(int linha);
    void AplicaEdicao();
    void CancelaEdicao();
    void CorrigeSugestao(int codigo, const std::string& valor, const std::string& texto,
                         bool todos);
    void DesfazerClick();
    void RefazerClick();

    // Shown where it was when it was last closed (centred the first time).
    void setVisible(bool visivel) override;

  protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

    // What follows a change of the lists made here: the lists saved, this window closed, the
    // file loaded and validated again against the lists as they now stand. `mensagem` (cp1252)
    // is told once the lists are saved; a failure to save ends the sequence there (raised to the
    // caller's error guard), the new entry staying in memory.
    void RefazValidacao(std::string_view mensagem);

  private:
    // The window grows (and maximizes) from its designed size, the room going to the fields'
    // values, and comes back where it was left at the last run.
    void PermiteRedimensionar();
    // The editor, the row's mark and the keys of the corrections.
    void PermiteCorrigir();
    // The mouse and keys of the corrections: a click on a row, a double-click on a value, the
    // editor's Enter, Esc and losing the focus. True when the event was theirs.
    bool FiltraCorrecao(QObject* alvo, QEvent* evento);
    // The row of a field label (name or value) of rows 1 to 24, or 0.
    int LinhaEditavel(const QObject* rotulo) const;
    // Corrected values in bold, their hint naming the value the file holds; the row's mark.
    void MostraCorrecoes();
    // The record shown again after a correction, or the window closed when the file loaded
    // again no longer has it.
    void Atualiza();
    // The buttons in the Tab order after "&Fechar", each pressed by Enter or Space.
    void PermiteTeclado();
    // The hint of a row: the hint of the row's code found last in the order it is tested, or
    // nothing.
    std::optional<std::string_view> DicaDaLinha(int linha) const;
    // Shows why each faulty field is faulty (found while showing the record).
    void MostraMotivos();
    // Places the reasons and suggestions of the rows on the room the group box has.
    void ColocaTextosLaterais();
    void IncluiNaLista(CorrecaoErro correcao);
    void RelacionaPais();
    void MostraDicaBotao(QPushButton* botao, std::string_view dica);
    // The fixes the buttons offer, in the order of their buttons.
    static constexpr std::array<CorrecaoErro, 5> kCorrecoesDosBotoes = {
        CorrecaoErro::IncluiMarca, CorrecaoErro::IncluiEspecie, CorrecaoErro::IncluiModelo,
        CorrecaoErro::IncluiCalibre, CorrecaoErro::RelacionaPais};
    // The correction buttons, each hidden until its code is found.
    std::array<QPushButton*, kCorrecoesDosBotoes.size()> BotoesCorrecao() const;

    std::unique_ptr<Ui::TForm2> ui;
    Sessao& sessao_;
    QWidget* principal_ = nullptr;
    DialogoRelacaoPais* relacao_ = nullptr;
    // The record shown (RegistroSelecionado) and the codes found for it (ListaCodigosErro).
    std::int64_t registro_ = 0;
    std::vector<int> codigosErro_;
    std::array<QLabel*, kLinhasDetalhe> nomes_{};
    std::array<QLabel*, kLinhasDetalhe> rotulosValor_{};
    std::array<std::string, kLinhasDetalhe> valores_;
    // The window's place (its client area, as the window system keeps it) when it was hidden.
    std::optional<QRect> lugar_;
    // The suggestions beside the faulty list fields, and why each faulty field is faulty.
    std::unique_ptr<SugestoesDetalhe> sugestoes_;
    std::unique_ptr<MotivosDetalhe> motivos_;
    GuardaGeometria* geometria_ = nullptr;
    // The row F2 edits, the editor and the row it edits (0: none).
    int linhaAtual_ = 0;
    QLineEdit* editor_ = nullptr;
    int linhaEditada_ = 0;
    QFrame* marcaLinha_ = nullptr;
    // While an edit is applied its editor keeps its place, whatever takes the focus.
    bool aplicando_ = false;
};

}  // namespace quenvara
