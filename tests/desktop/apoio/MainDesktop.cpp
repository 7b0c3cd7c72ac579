// The desktop tests' entry: one application object for the whole run, windows offscreen.
#include <gmock/gmock.h>

#include <QByteArray>
#include <QtGlobal>

#include "desktop/Aplicacao.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    quenvara::Aplicacao aplicacao(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
