// What the main window shows while a record file loads: the record count (Label5) and the gauge
// (Gauge1) must show the same moment of the load whenever they are painted, and, before every
// question or message of a load and at its end, the state of the line being asked about.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "apoio/AcessoSessao.h"
#include "apoio/Programa.h"
#include "base/Texto.h"
#include "desktop/CaixaMensagem.h"
#include "validation/PercentualCarga.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;

// What the gauge and the count held when one of them was painted.
struct Quadro {
    int percentual = -1;
    QString contagem;
};

// Watches the paintings of the gauge and the count. A window is painted in passes, each widget
// with what it holds then, and shown once the pass is over; a widget may also repaint itself
// alone, at once. Either way, whenever one of the two is painted, what both hold is what the
// user is about to see.
class Pinturas : public QObject {
  public:
    Pinturas(QProgressBar* barra, QLabel* contagem) : barra_(barra), contagem_(contagem) {
        barra_->installEventFilter(this);
        contagem_->installEventFilter(this);
    }

    std::vector<Quadro> quadros;

  protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && (alvo == barra_ || alvo == contagem_) &&
            barra_->isVisible()) {
            quadros.push_back({barra_->value(), contagem_->text()});
        }
        return false;
    }

  private:
    QProgressBar* barra_;
    QLabel* contagem_;
};

// What the window showed when a box of the load came up.
struct VistaNaCaixa {
    QString texto;
    QString contagem;
    int percentual = -1;
    bool gaugeVisivel = false;
};

class ProgressoCarga : public teste::ProgramaTeste {
  protected:
    QLabel* Contagem() { return janelas->principal.RotuloQtdRegistros(); }
    QProgressBar* Gauge() { return janelas->principal.BarraCarga(); }

    // Answers the boxes (No to the questions numbered in `naos`, from 1) and keeps what the
    // window showed as each came up.
    void RespondeVendo(std::vector<int> naos = {}) {
        CaixaMensagem::DefineResposta([this, naos](const CaixaMostrada& caixa) {
            vistas.push_back({caixa.texto, Contagem()->text(), Gauge()->value(),
                              Gauge()->isVisible() && !Gauge()->isHidden()});
            if (!(caixa.botoes & QMessageBox::Yes)) return QMessageBox::Ok;
            ++perguntas_;
            return std::find(naos.begin(), naos.end(), perguntas_) != naos.end() ? QMessageBox::No
                                                                                 : QMessageBox::Yes;
        });
    }

    std::vector<VistaNaCaixa> vistas;

  private:
    int perguntas_ = 0;
};

// The bytes of the first `linhas` lines of a file written by ArquivoCsv.
std::int64_t BytesAte(const std::vector<std::string>& linhas, std::size_t quantas) {
    std::int64_t bytes = 0;
    for (std::size_t i = 0; i < quantas; ++i)
        bytes += static_cast<std::int64_t>(linhas[i].size()) + 2;
    return bytes;
}

// Heavy (200,000 records through the window): see tests/CMakeLists.txt.
using ProgressoCargaPesado = ProgressoCarga;

TEST_F(ProgressoCargaPesado, TheGaugeAndTheCountArePaintedTogether) {
    // Enough records for the load to last several of the window's repaints.
    const std::string linha = teste::LinhaCsv();
    const std::vector<std::string> linhas(200000, linha);
    const fs::path arquivo = ArquivoCsv("muitas.csv", linhas);
    janelas->principal.show();
    Pinturas pinturas(Gauge(), Contagem());
    Abre(arquivo);
    ASSERT_EQ(Dados().QtdRegistros(), 200000);
    ASSERT_GT(pinturas.quadros.size(), 2u);
    for (const Quadro& quadro : pinturas.quadros) {
        // Every line is as long as the others: the count of the lines checked before the one
        // the gauge stands at is the same share of the file.
        bool numero = false;
        const std::int64_t contagem = quadro.contagem.toLongLong(&numero);
        ASSERT_TRUE(numero) << quadro.contagem.toStdString() << " at " << quadro.percentual;
        const int esperado = PercentualCarga(contagem, 200000);
        EXPECT_LE(std::abs(quadro.percentual - esperado), 1)
            << "gauge " << quadro.percentual << "% with " << contagem << " records counted";
    }
}

// A file of about 4 KB whose fifth line lacks fields.
std::vector<std::string> LinhasComCurtaNaQuinta() {
    std::vector<std::string> linhas(20, teste::LinhaCsv());
    linhas[4] = "a;b;c";
    return linhas;
}

enum class Antes { Nada, OutroArquivo, Revalidacao };

struct CasoPergunta {
    const char* nome;
    Antes antes;
    bool responderNao;
};

class PerguntaDaCarga : public ProgressoCarga,
                        public ::testing::WithParamInterface<CasoPergunta> {};

TEST_P(PerguntaDaCarga, ShowsTheCountAndGaugeOfTheLineAskedAbout) {
    const std::vector<std::string> linhas = LinhasComCurtaNaQuinta();
    const fs::path arquivo = ArquivoCsv("curta.csv", linhas);
    if (GetParam().antes == Antes::OutroArquivo) {
        Abre(ArquivoCsv("maior.csv", std::vector<std::string>(30, teste::LinhaCsv())));
        ASSERT_EQ(Contagem()->text(), QStringLiteral("30"));
    } else if (GetParam().antes == Antes::Revalidacao) {
        Abre(arquivo);
        ASSERT_EQ(Contagem()->text(), QStringLiteral("19"));
    }
    janelas->principal.show();
    RespondeVendo(GetParam().responderNao ? std::vector<int>{1} : std::vector<int>{});
    if (GetParam().antes == Antes::Revalidacao) {
        Dados().Revalida();
    } else {
        Abre(arquivo);
    }

    const int percentual = PercentualCarga(BytesAte(linhas, 5), BytesAte(linhas, linhas.size()));
    ASSERT_GT(percentual, 0);
    ASSERT_EQ(vistas.size(), GetParam().responderNao ? 2u : 1u);
    for (const VistaNaCaixa& vista : vistas) {
        EXPECT_EQ(vista.contagem, QStringLiteral("4")) << vista.texto.toStdString();
        EXPECT_EQ(vista.percentual, percentual) << vista.texto.toStdString();
        EXPECT_TRUE(vista.gaugeVisivel);
    }
    EXPECT_TRUE(vistas[0].texto.startsWith(QStringLiteral("A linha 5 do arquivo CSV")));
    // At the end, the count of the whole load.
    EXPECT_EQ(Contagem()->text(),
              GetParam().responderNao ? QStringLiteral("4") : QStringLiteral("19"));
}

INSTANTIATE_TEST_SUITE_P(
    Cargas, PerguntaDaCarga,
    ::testing::Values(CasoPergunta{"AtAFreshStart", Antes::Nada, false},
                      CasoPergunta{"AfterALargerFile", Antes::OutroArquivo, false},
                      CasoPergunta{"InARevalidation", Antes::Revalidacao, false},
                      CasoPergunta{"AndTheCancelMessageAfterNo", Antes::OutroArquivo, true}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace quenvara
