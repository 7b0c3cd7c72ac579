// The main window's "Resumo" page (TabSheet3 of the form TForm1): the session's summary of the
// errors in GridResumo, one row per group of error rows with the same code and value; the
// group's first record opened in the details window, and the fix of a whole group: its value
// added to a list (review/CorrecaoListas.h), or its records corrected
// (review/CorrecaoRegistros.h). The page reads the session's summary when it is shown, and at every
// change of the tables while it is shown.
#pragma once

#include <QObject>
#include <cstddef>
#include <optional>
#include <string>

#include "base/CodigosErro.h"
#include "session/Sessao.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace quenvara {

class DialogoRelacaoPais;
class JanelaDetalhes;
class ModeloResumo;

// The page's controls, as the main window's form holds them (the form's names in brackets).
struct ControlesResumo {
    QTabWidget* paginas = nullptr;      // PageControl1, whose page this is
    QWidget* pagina = nullptr;          // TabSheet3
    QTableView* grade = nullptr;        // GridResumo
    QLabel* totais = nullptr;           // LabelGruposResumo
    QPushButton* detalhes = nullptr;    // BT_Resumo_Detalhes
    QPushButton* incluir = nullptr;     // BT_Resumo_Incluir
    QPushButton* relacionar = nullptr;  // BT_Resumo_Relacionar
    QPushButton* aplicar = nullptr;     // BT_Resumo_Aplicar
    QPushButton* corrigir = nullptr;    // BT_Resumo_Corrigir
};

class PaginaResumo : public QObject {
    Q_OBJECT

  public:
    // `janela` is the main window, over which the page's questions and messages are shown.
    PaginaResumo(Sessao& sessao, const ControlesResumo& controles, QWidget* janela);
    ~PaginaResumo() override;

    // The windows the page opens, created after it; either may be absent.
    void DefineJanelas(JanelaDetalhes* detalhes, DialogoRelacaoPais* relacao);

    QWidget* Pagina() const { return controles_.pagina; }
    QTableView* Grade() const { return controles_.grade; }
    QLabel* RotuloTotais() const { return controles_.totais; }
    QPushButton* BotaoDetalhes() const { return controles_.detalhes; }
    QPushButton* BotaoIncluir() const { return controles_.incluir; }
    QPushButton* BotaoRelacionar() const { return controles_.relacionar; }
    QPushButton* BotaoAplicar() const { return controles_.aplicar; }
    QPushButton* BotaoCorrigir() const { return controles_.corrigir; }

    // The details of the chosen group's first record (a double-click, Enter or "&Detalhes").
    void AbreDetalhes();
    // The fix of the whole chosen group: its value added to its list ("&Incluir na lista"), or
    // the country name related to an official one ("&Relacionar país"). Nothing for a group
    // without that fix.
    void IncluiNaLista();
    void RelacionaPais();
    // The whole chosen group's records corrected: to the group's first suggestion ("Aplicar
    // sugestão"; the other suggestions in its menu, each through AplicaSugestao), or to a value
    // the user types ("Corrigir valor..."). Nothing for a group without suggestions, and for
    // the CNPJ/CPF codes (each record has a number of its own).
    void AplicaSugestao(std::size_t indice = 0);
    void CorrigeValor();

  private:
    // The group under the cursor and the fix its code offers.
    struct GrupoEscolhido {
        GrupoResumo grupo;
        CorrecaoErro correcao = CorrecaoErro::Nenhuma;
        // The list of a fix that adds the value to one, or nullptr.
        const InclusaoLista* inclusao = nullptr;
        // The value is there and not blank: the fix can be made.
        bool temValor = false;
    };
    std::optional<GrupoEscolhido> Escolhido() const;

    void SessaoMudou(MudancaSessao mudanca);
    bool Visivel() const;
    void Atualiza();
    void AtualizaBotoes();
    // Corrects field `coluna` of every record of `grupo` to `texto`.
    void CorrigeGrupo(const GrupoResumo& grupo, int coluna, const std::string& texto);
    // Back to the page after a fix made from it, while errors are left.
    void VoltaAoResumo();

    Sessao& sessao_;
    ControlesResumo controles_;
    QWidget* janela_;
    ModeloResumo* modelo_ = nullptr;
    JanelaDetalhes* detalhes_ = nullptr;
    DialogoRelacaoPais* relacao_ = nullptr;
    std::size_t ouvinte_ = 0;
    bool desatualizado_ = true;
    // The group chosen when the page last showed one: its row, code and value.
    struct GrupoLembrado {
        int linha = 0;
        int codigo = 0;
        std::optional<std::string> valor;
    };
    std::optional<GrupoLembrado> escolhido_;
};

}  // namespace quenvara
