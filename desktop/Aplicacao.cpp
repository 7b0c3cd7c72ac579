#include "desktop/Aplicacao.h"

#include <QLibraryInfo>
#include <QLocale>

#include "desktop/CaixaMensagem.h"
#include "desktop/GuardaErros.h"

namespace quenvara {

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {
    // The settings (the folder of the last record file) are kept under this name.
    setOrganizationName(QStringLiteral("Quenvara"));
    setApplicationName(QString::fromUtf8(kTituloAplicacao.data(),
                                         static_cast<qsizetype>(kTituloAplicacao.size())));
    // Yes, No, OK and the file dialogs in Brazilian Portuguese, as every other text, whatever
    // language the system is set to.
    if (traducaoQt_.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&traducaoQt_);
    }
}

bool Aplicacao::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        MostraErroCorrente(activeWindow());
        return false;
    }
}

}  // namespace quenvara
