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
    // language the system is set to: from the "translations" folder beside the program (as it
    // is installed on Windows), else from Qt's own.
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    for (const QString& pasta : {applicationDirPath() + QStringLiteral("/translations"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (traducaoQt_.load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
            installTranslator(&traducaoQt_);
            break;
        }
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
