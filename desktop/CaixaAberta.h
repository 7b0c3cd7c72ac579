// Whether the user is in the middle of a message box or a file dialog of the program. Each box
// and dialog is marked open while it is shown (or answered by a test's hook in the user's
// place), so that what must not happen meanwhile can wait until it is closed.
#pragma once

namespace quenvara {

// Marks one box or dialog as open while it lives.
class CaixaAberta {
  public:
    CaixaAberta();
    ~CaixaAberta();
    CaixaAberta(const CaixaAberta&) = delete;
    CaixaAberta& operator=(const CaixaAberta&) = delete;

    // How many are open now (a box can open another: the error box over a dialog).
    static int Quantas();
};

}  // namespace quenvara
