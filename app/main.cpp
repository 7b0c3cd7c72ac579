// quenvara: the desktop program.
#include <QTimer>

#include "app/ArgumentosPrograma.h"
#include "app/Unit1.h"
#include "app/Unit4.h"
#include "desktop/Aplicacao.h"
#include "desktop/GuardaErros.h"
#include "desktop/InteracaoDesktop.h"
#include "lists/ArquivoListas.h"
#include "review/Unit2.h"
#include "review/Unit3.h"
#include "session/Sessao.h"

int main(int argc, char** argv) {
    if (quenvara::PedeVersao(argc, argv)) {
        quenvara::MostraVersao(QUENVARA_VERSAO);
        return 0;
    }
    quenvara::Aplicacao aplicacao(argc, argv);

    // The working session, which talks to the user through the windows, then the windows in
    // their order.
    quenvara::InteracaoDesktop interacao;
    quenvara::Sessao sessao(interacao, quenvara::CaminhoListasPadrao());
    quenvara::TForm1 form1(sessao, interacao);
    quenvara::TForm4 form4;
    quenvara::TForm2 form2(sessao);
    quenvara::TForm3 form3(sessao);
    form1.DefineJanelas(&form4, &form2);
    form2.DefineJanelas(&form1, &form3);

    // Without "Listas.lst" the user has been told, and the program cannot be used.
    if (form1.DeveEncerrar()) return 1;

    form1.show();
    // A record file named on the command line ("Abrir com") is opened once the splash is gone.
    if (const auto arquivo = quenvara::ArquivoDosArgumentos(aplicacao.arguments())) {
        QObject::connect(
            &form4, &QDialog::finished, &form1,
            [&form1, arquivo = *arquivo] {
                QTimer::singleShot(0, &form1, [&form1, arquivo] {
                    quenvara::ProtegeErros(&form1, [&] { form1.AbreArquivo(arquivo); });
                });
            },
            Qt::SingleShotConnection);
    }
    return aplicacao.exec();
}
