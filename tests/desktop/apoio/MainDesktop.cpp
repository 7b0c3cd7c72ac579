// The desktop tests' entry: one application object for the whole run, windows offscreen.
#include <gmock/gmock.h>

#include <QByteArray>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

#include "desktop/Aplicacao.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
#ifdef QUENVARA_FONTES_TESTES
    // Under an emulator the offscreen platform has only the fonts of this folder, the same as
    // the tests have on Linux, so that texts measure the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        qputenv("QT_QPA_FONTDIR", QByteArrayLiteral(QUENVARA_FONTES_TESTES));
    }
#endif
    // Settings go to a folder of this run's own, neither the user's nor one that the test
    // programs running beside it write at the same time (as files also on Windows, whose own
    // settings are in the registry).
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir configuracao;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracao.path());
    quenvara::Aplicacao aplicacao(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
