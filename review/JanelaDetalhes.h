// JanelaDetalhes, the form TForm2 (resources/Unit2.ui), "Detalhes do Registro": the 26 cells of
// one record beside their headers, the faulty fields in red with a hint that follows the pointer,
// the buttons that add a missing brand, kind, model or calibre to its list or relate an unknown
// country name to an official one, and beside a faulty list field the list's nearest entries.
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

class QLabel;
class QPushButton;

namespace Ui {
class TForm2;
}

namespace quenvara {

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
    DialogoRelacaoPais* Relacao() const { return relacao_; }

    // The row of the record grid whose record is shown (also the record's number).
    std::int64_t RegistroSelecionado = 0;

    // The decimal text of each code found for the shown record, one per error row, in the
    // error grid's order.
    std::vector<std::string> ListaCodigosErro;

    // The cp1252 text a row's value label shows.
    const std::string& Valor(int linha) const {
        return valores_.at(static_cast<std::size_t>(linha));
    }

    // Handlers.
    void FormCreate();
    void FormShow();
    void CamposMouseMove(QLabel* rotulo, int x, int y);
    void GroupBox1MouseMove();
    void BT_Adiciona_MarcaMouseMove();
    void BT_Adiciona_EspecieMouseMove();
    void BT_Adiciona_ModeloMouseMove();
    void BT_Adiciona_CalibreMouseMove();
    void BT_Rel_PaisMouseMove();
    void Button1Click();
    void BT_Adiciona_MarcaClick();
    void BT_Adiciona_EspecieClick();
    void BT_Adiciona_ModeloClick();
    void BT_Adiciona_CalibreClick();
    void BT_Rel_PaisClick();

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
    void IncluiNaLista(CorrecaoErro correcao);
    void MostraDicaBotao(QPushButton* botao, std::string_view dica);
    // The button that offers a correction, or nullptr.
    QPushButton* BotaoDaCorrecao(CorrecaoErro correcao) const;

    std::unique_ptr<Ui::TForm2> ui;
    Sessao& sessao_;
    QWidget* principal_ = nullptr;
    DialogoRelacaoPais* relacao_ = nullptr;
    std::array<QLabel*, kLinhasDetalhe> nomes_{};
    std::array<QLabel*, kLinhasDetalhe> rotulosValor_{};
    std::array<std::string, kLinhasDetalhe> valores_;
    // The window's place (its client area, as the window system keeps it) when it was hidden.
    std::optional<QRect> lugar_;
    // The suggestions beside the faulty list fields.
    std::unique_ptr<SugestoesDetalhe> sugestoes_;
};

}  // namespace quenvara
