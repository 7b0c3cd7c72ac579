// quenvara: the desktop program.
#include "app/DadosSistema.h"
#include "app/desktop/Aplicacao.h"
#include "app/desktop/Unit1.h"
#include "app/desktop/Unit4.h"
#include "lists/ArquivoListas.h"
#include "review/Unit2.h"
#include "review/Unit3.h"

int main(int argc, char** argv) {
    quenvara::Aplicacao aplicacao(argc, argv);

    // The shared tables, lists and working state, then the windows in their order.
    quenvara::DadosSistema dados;
    quenvara::TForm1 form1(dados, quenvara::CaminhoListasPadrao());
    quenvara::TForm4 form4;
    quenvara::TForm2 form2(dados);
    quenvara::TForm3 form3(dados);
    form1.DefineJanelas(&form4, &form2);
    form2.DefineJanelas(&form1, &form3);

    // Without "Listas.lst" the user has been told, and the program cannot be used.
    if (form1.DeveEncerrar()) return 1;

    form1.show();
    return aplicacao.exec();
}
