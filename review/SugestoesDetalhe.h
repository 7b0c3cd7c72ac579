// Beside each faulty list field of the details window, the fixes that the list's nearest entries
// offer: "Corrigir para TAURUS" corrects the record shown (the other entries in its menu), and
// "em todos os 3 registros" every record with the same fault. The buttons' hint says what is
// near: "Você quis dizer: TAURUS?", or, when the list has the value but for letter case or
// accents, that it has it already, so that the record is what gets fixed, not the list given a
// near-copy. The window's own labels, colours, hints and buttons stay as they are.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Campos.h"
#include "session/Sessao.h"

class QToolButton;
class QWidget;

namespace quenvara {

// What the suggestions say (cp1252), empty when there are none.
std::string TextoSugestoesDetalhe(const std::vector<Sugestao>& sugestoes);

class SugestoesDetalhe {
  public:
    // What a button asks for: the field of the fault of code `codigo` and value `valor` takes
    // `texto`, in the record shown or, when `todos`, in every record with that fault.
    using Correcao = std::function<void(int codigo, const std::string& valor,
                                        const std::string& texto, bool todos)>;

    // Two hidden buttons per row of a list field, in `grupo` (the window's group box), named
    // "Corrigir" and "Todos" with the row's number ("Corrigir3" for the brand).
    SugestoesDetalhe(QWidget* grupo, Correcao corrige);

    void Esconde();

    // The buttons of row `linha`, or nullptr for a row that is no list field.
    QToolButton* Corrigir(int linha) const { return Botoes(linha).corrigir; }
    QToolButton* Todos(int linha) const { return Botoes(linha).todos; }

    // The fixes for `valor`, the value of an error row of code `codigo`, from the lists as they
    // now stand, shown on the row of the code's field; "em todos" when `qtdRegistros` (the
    // records with that fault, the one shown among them) is more than one. Nothing for a code
    // that searches no list, or when no entry is near.
    void Mostra(const Sessao& sessao, int codigo, std::string_view valor,
                std::int64_t qtdRegistros);

    // Whether row `linha` offers fixes; their place from `x`,`y`, short of `direita` (the
    // entry's text cut with "…", "em todos" left out where the correction of the record alone
    // has too little room, and both where that has not even its least), and the right edge of
    // the last one placed (`x` when none).
    bool Visiveis(int linha) const;
    int Coloca(int linha, int x, int y, int direita);

    // The buttons shown, in the order of the rows, for the Tab key.
    std::vector<QWidget*> Ordem() const;

  private:
    struct BotoesLinha {
        QToolButton* corrigir = nullptr;
        QToolButton* todos = nullptr;
        int codigo = 0;
        std::string valor;
        std::vector<std::string> entradas;  // the suggestions, nearest first
        QString texto;                      // the correction's whole text
        bool temTodos = false;              // other records have the fault
    };
    const BotoesLinha& Botoes(int linha) const;
    // The menus of a row's buttons: one entry per suggestion.
    void MontaMenus(BotoesLinha& botoes, std::int64_t qtdRegistros);

    QWidget* grupo_;
    Correcao corrige_;
    std::array<BotoesLinha, kColunasRegistro> linhas_{};
};

}  // namespace quenvara
