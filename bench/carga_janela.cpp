// Measures the desktop program on a large record file: the real main window, offscreen, opens
// the file as "&Abrir" does once its dialog has given the name; then, with --rolar, the record
// grid is shown at a hundred places spread over it, each page painted at once. With
// --sem-janela the same load runs through the core alone, into the same tables, with no window:
// what the window adds is the difference.
//
//     carga_janela <arquivo.csv> <Listas.lst> [--rolar | --sem-janela]
//
// Prints the load's time, and with --rolar the slowest and the mean time of a page.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/JanelaPrincipal.h"
#include "desktop/Aplicacao.h"
#include "desktop/InteracaoDesktop.h"
#include "lists/ArquivoListas.h"
#include "session/Sessao.h"
#include "validation/CarregarArquivo.h"

namespace {

int CargaSemJanela(const std::filesystem::path& arquivo, const std::filesystem::path& listas) {
    quenvara::InteracaoMuda interacao(true);  // every short line skipped
    quenvara::Sessao sessao(interacao, listas);
    if (sessao.CarregaListas() != quenvara::SituacaoListas::Carregadas) return 2;
    QElapsedTimer relogio;
    relogio.start();
    sessao.AbreArquivo(arquivo);
    std::printf("carga sem janela: %.3f s, %lld registros guardados, %lld erros\n",
                static_cast<double>(relogio.nsecsElapsed()) / 1e9,
                static_cast<long long>(sessao.Registros().QtdRegistros()),
                static_cast<long long>(sessao.TotalErros()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("uso: carga_janela <arquivo.csv> <Listas.lst> [--rolar | --sem-janela]\n",
                   stderr);
        return 2;
    }
    const bool rolar = argc > 3 && std::strcmp(argv[3], "--rolar") == 0;
    if (argc > 3 && std::strcmp(argv[3], "--sem-janela") == 0) {
        return CargaSemJanela(argv[1], argv[2]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    quenvara::Aplicacao aplicacao(argc, argv);
    quenvara::InteracaoDesktop interacao;
    quenvara::Sessao sessao(interacao, std::filesystem::path(argv[2]));
    quenvara::JanelaPrincipal janela(sessao, interacao);
    if (janela.DeveEncerrar()) return 2;
    janela.show();
    QCoreApplication::processEvents();

    QElapsedTimer relogio;
    relogio.start();
    janela.AbreArquivo(std::filesystem::path(argv[1]));
    QCoreApplication::processEvents();
    std::printf("carga: %.3f s, %lld registros, %lld erros\n",
                static_cast<double>(relogio.nsecsElapsed()) / 1e9,
                static_cast<long long>(sessao.QtdRegistros()),
                static_cast<long long>(sessao.TotalErros()));
    if (!rolar) return 0;

    QTableView* grade = janela.GradeRegistros();
    janela.Paginas()->setCurrentWidget(janela.PaginaVerificar());
    QCoreApplication::processEvents();
    QScrollBar* barra = grade->verticalScrollBar();
    const int passo = std::max(1, barra->pageStep());
    qint64 maior = 0;
    qint64 total = 0;
    int paginasPintadas = 0;
    // Every page from the top to the bottom would be a million pages; a hundred pages spread
    // over the whole grid, each a jump, cost as much as any other page.
    const int saltos = 100;
    for (int i = 0; i <= saltos; ++i) {
        const auto valor =
            static_cast<int>(static_cast<long long>(barra->maximum()) * i / saltos) / passo * passo;
        relogio.restart();
        barra->setValue(valor);
        grade->viewport()->repaint();
        const qint64 decorrido = relogio.nsecsElapsed();
        maior = std::max(maior, decorrido);
        total += decorrido;
        ++paginasPintadas;
    }
    std::printf("rolagem: página mais lenta %.2f ms, média %.2f ms (%d páginas)\n",
                static_cast<double>(maior) / 1e6,
                static_cast<double>(total) / 1e6 / paginasPintadas, paginasPintadas);
    return 0;
}
