// The desktop tests' entry: one application object for the whole run, windows offscreen.
#include <gmock/gmock.h>

#include <QByteArray>
#include <QStandardPaths>
#include <QtGlobal>

#include "desktop/Aplicacao.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    // Settings go to a folder of the tests' own, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    quenvara::Aplicacao aplicacao(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
