// The main window and a record file that another program changes while it is open: revalidated
// by itself once the writes settle, the user left on their page, never in the middle of a box,
// a dialog or a load; and what the "Abrir" page says of a file read as UTF-8.
//
// Nothing here waits on the clock for something that must not happen: the test ends the file
// watcher's quiet period itself, and reads from the watcher whether a change waits. Waits with a
// time limit are only for what must happen (a notice of the file system, a revalidation).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <functional>

#include "apoio/Programa.h"
#include "app/RevalidacaoAutomatica.h"
#include "base/Campos.h"
#include "base/Texto.h"
#include "desktop/CaixaMensagem.h"
#include "desktop/TextoQt.h"
#include "desktop/VigiaArquivo.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::AoAbrir;
using teste::EscreveArquivo;
using teste::LinhaCsv;

// Processes events until `condicao` holds or `ms` milliseconds have passed; whether it holds.
bool EsperaAte(const std::function<bool()>& condicao, int ms) {
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao() && relogio.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condicao();
}

// The limit for what must happen: a notice of the file system, a revalidation.
constexpr int kBastante = 5000;

class ArquivoAlterado : public teste::ProgramaTeste {
  protected:
    void SetUp() override {
        ProgramaTeste::SetUp();
        ouvinte_ = Dados().Ouve([this](MudancaSessao mudanca) {
            if (mudanca == MudancaSessao::CargaConcluida &&
                Dados().MotivoUltimaCarga() == MotivoCarga::ArquivoAlterado) {
                ++revalidacoes;
            }
        });
        vigia = Principal().findChild<VigiaArquivo*>();
        revalidacao = Principal().findChild<RevalidacaoAutomatica*>();
        ASSERT_NE(vigia, nullptr);
        ASSERT_NE(revalidacao, nullptr);
        esperaDoPrograma = vigia->Espera();
        // The quiet period ends when the test says so.
        vigia->DefineEspera(VigiaArquivo::kEsperaSemFim);
    }
    void TearDown() override { Dados().DeixaDeOuvir(ouvinte_); }

    // The file as another program saves it: written again in place.
    static void Grava(const fs::path& arquivo, const std::vector<std::string>& linhas) {
        std::string texto;
        for (const std::string& linha : linhas)
            texto += linha + "\r\n";
        EscreveArquivo(arquivo, texto);
    }

    // The watcher has a change waiting for its quiet period to end.
    bool MudancaEsperando() {
        return EsperaAte([&] { return vigia->MudancaEsperando(); }, kBastante);
    }
    // The writes settle: once the watcher has a change waiting, the test ends the quiet period.
    bool Assenta() {
        if (!MudancaEsperando()) return false;
        vigia->EncerraEspera();
        return true;
    }
    bool Revalidacoes(int quantas) {
        return EsperaAte([&] { return revalidacoes >= quantas; }, kBastante);
    }
    // The writes settle and the file is revalidated (the revalidation of number `quantas`).
    bool Revalidou(int quantas = 1) { return Assenta() && Revalidacoes(quantas); }

    // Every notice of what was done to the folder so far has reached the watcher: the notice of
    // a file created now in the folder has (the system hands them over in order).
    bool OuviuTudo() {
        const int antes = vigia->AvisosRecebidos();
        EscreveArquivo(pasta / ("sinal" + std::to_string(++sinais_)), "");
        return EsperaAte([&] { return vigia->AvisosRecebidos() > antes; }, kBastante);
    }

    int revalidacoes = 0;
    VigiaArquivo* vigia = nullptr;
    RevalidacaoAutomatica* revalidacao = nullptr;
    int esperaDoPrograma = 0;

  private:
    std::size_t ouvinte_ = 0;
    int sinais_ = 0;
};

const QRegularExpression kDitoNaPagina(
    QStringLiteral("^O arquivo foi alterado e conferido de novo às \\d\\d:\\d\\d:\\d\\d\\.$"));

TEST_F(ArquivoAlterado, ASavedFileIsRevalidatedOnceTheWritesSettleAndThePageStays) {
    // Saved with its errors mended while the user looks at them.
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{3, "MARCA NOVA"}}), LinhaCsv()});
    Abre(csv);
    ASSERT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
    ASSERT_EQ(Dados().TotalErros(), 1);
    EXPECT_TRUE(RevalidacaoMostrada().isEmpty());

    // Two saves in a row are one change: nothing is revalidated before the writes settle.
    Grava(csv, {LinhaCsv()});
    ASSERT_TRUE(MudancaEsperando());
    Grava(csv, {LinhaCsv(), LinhaCsv(), LinhaCsv({{3, "CBC"}})});
    ASSERT_TRUE(OuviuTudo());
    EXPECT_TRUE(vigia->MudancaEsperando());
    EXPECT_EQ(revalidacoes, 0);
    ASSERT_TRUE(Revalidou());

    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
    EXPECT_EQ(Dados().TotalErros(), 0);
    EXPECT_EQ(Dados().QtdRegistros(), 3);
    EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("3"));
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("0"));
    EXPECT_EQ(TamanhoMostrado(), QString::number(fs::file_size(csv)) + QStringLiteral(" bytes"));
    EXPECT_TRUE(kDitoNaPagina.match(RevalidacaoMostrada()).hasMatch())
        << RevalidacaoMostrada().toStdString();
    EXPECT_EQ(Principal().RotuloRevalidacao()->parentWidget(), Principal().AreaAbrir());
    EXPECT_TRUE(caixas.caixas.empty());
    // Once: with every notice in, no change waits to be told again.
    ASSERT_TRUE(OuviuTudo());
    EXPECT_FALSE(vigia->MudancaEsperando());
    EXPECT_FALSE(revalidacao->Pendente());
    EXPECT_EQ(revalidacoes, 1);
}

TEST_F(ArquivoAlterado, TheProgramsOwnSaveOfItsCorrectionsIsNoChange) {
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{3, "taurus"}}), LinhaCsv()});
    Abre(csv);
    ASSERT_EQ(Dados().Corrige(std::vector<Correcao>{{1, kColunaMarca, "TAURUS"}}), 1);
    teste::Clica(Principal().BotaoSalvarCorrecoes());
    ASSERT_EQ(Dados().CorrecoesPendentes(), 0);

    // The watcher hears of the file put in place, and the settling finds it as written.
    ASSERT_TRUE(Assenta());
    ASSERT_TRUE(OuviuTudo());
    EXPECT_FALSE(revalidacao->Pendente());
    EXPECT_EQ(revalidacoes, 0);
    EXPECT_TRUE(RevalidacaoMostrada().isEmpty());

    // Another program's save after it is one.
    Grava(csv, {LinhaCsv(), LinhaCsv(), LinhaCsv()});
    ASSERT_TRUE(Revalidou());
    EXPECT_EQ(Dados().QtdRegistros(), 3);
}

TEST_F(ArquivoAlterado, TheQuietPeriodEndsByItself) {
    // Half a second in the program; here none, so that the change is told as soon as the
    // notice is in, by the watcher's own timer.
    EXPECT_EQ(esperaDoPrograma, 500);
    vigia->DefineEspera(0);
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{3, "X"}})});
    Abre(csv);
    Grava(csv, {LinhaCsv()});
    ASSERT_TRUE(Revalidacoes(1));
    EXPECT_EQ(Dados().TotalErros(), 0);
    EXPECT_FALSE(vigia->MudancaEsperando());
}

TEST_F(ArquivoAlterado, TheUserOnAbrirStaysThereAlsoWhenTheNewFileHasErrors) {
    // Opening a file with errors brings "Verificar" forward; a revalidation of its own does not.
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv()});
    Abre(csv);
    ASSERT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));
    Grava(csv, {LinhaCsv({{3, "MARCA NOVA"}})});
    ASSERT_TRUE(Revalidou());
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_TRUE(Principal().RotuloCarga()->isHidden());
    EXPECT_TRUE(Principal().BarraCarga()->isHidden());
}

TEST_F(ArquivoAlterado, TheGridsKeepTheRowTheUserWasOn) {
    std::vector<std::string> linhas(40, LinhaCsv({{3, "MARCA NOVA"}}));
    const fs::path csv = ArquivoCsv("vendas.csv", linhas);
    Abre(csv);
    auto* grade = Principal().GradeRegistros();
    teste::ClicaLinha(grade, 30);
    ASSERT_EQ(grade->selectionModel()->currentIndex().row(), 30);
    linhas[5] = LinhaCsv();
    Grava(csv, linhas);
    ASSERT_TRUE(Revalidou());
    EXPECT_EQ(grade->selectionModel()->currentIndex().row(), 30);
    EXPECT_EQ(Dados().TotalErros(), 39);
}

TEST_F(ArquivoAlterado, AFileRenamedOverTheOldOneIsRevalidatedAndWatchedFromThen) {
    // As spreadsheets and editors save: a new file written beside it, then renamed over it.
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{3, "X"}})});
    Abre(csv);
    const fs::path novo = pasta / "vendas.csv.novo";
    Grava(novo, {LinhaCsv(), LinhaCsv()});
    fs::rename(novo, csv);
    ASSERT_TRUE(Revalidou());
    EXPECT_EQ(Dados().QtdRegistros(), 2);
    EXPECT_EQ(Dados().TotalErros(), 0);

    // The file now under the name is the one watched.
    Grava(csv, {LinhaCsv(), LinhaCsv(), LinhaCsv()});
    ASSERT_TRUE(Revalidou(2));
    EXPECT_EQ(Dados().QtdRegistros(), 3);
}

TEST_F(ArquivoAlterado, OtherFilesOfTheFolderChangingAreNoChange) {
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv()});
    Abre(csv);
    Grava(pasta / "outro.csv", {LinhaCsv()});
    EscreveArquivo(pasta / "~$vendas.csv", "trava");
    // The watcher heard of the folder, and found no change of the file.
    ASSERT_TRUE(OuviuTudo());
    EXPECT_FALSE(vigia->MudancaEsperando());
    vigia->EncerraEspera();
    EXPECT_EQ(revalidacoes, 0);
}

TEST_F(ArquivoAlterado, AFileThatVanishedIsALoadThatCouldNotReadItsFile) {
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{3, "X"}})});
    Abre(csv);
    ASSERT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
    fs::remove(csv);
    ASSERT_TRUE(Revalidou());
    // Told as gone, with its name, on the "Abrir" page as well.
    EXPECT_EQ(caixas.Textos(),
              std::vector<QString>{teste::Q(kTextoArquivoSumiu) + "\n" + QDeCaminho(csv)});
    EXPECT_TRUE(RevalidacaoMostrada().startsWith(QStringLiteral("O arquivo deixou de existir às ")))
        << RevalidacaoMostrada().toStdString();
    EXPECT_TRUE(TamanhoMostrado().isEmpty());
    EXPECT_FALSE(Dados().ArquivoAberto());
    EXPECT_EQ(Dados().QtdRegistros(), 0);
    EXPECT_EQ(Principal().GradeRegistros()->model()->rowCount(), 1);
    // Still on "Verificar", without being told there that no file is open.
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));

    // Put back, it is loaded again.
    Grava(csv, {LinhaCsv()});
    ASSERT_TRUE(Revalidou(2));
    EXPECT_TRUE(Dados().ArquivoAberto());
    EXPECT_EQ(Dados().QtdRegistros(), 1);
}

TEST_F(ArquivoAlterado, AChangeWhileAMessageBoxIsOpenWaitsForItToClose) {
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{6, "CALIBRE NOVO"}})});
    Abre(csv);
    int durante = -1;
    bool pendente = false;
    // "&Salvar" with errors says no in a box; the file is saved and settles while it is open.
    CaixaMensagem::DefineResposta([&](const CaixaMostrada&) {
        Grava(csv, {LinhaCsv()});
        if (Assenta()) durante = revalidacoes;
        pendente = revalidacao->Pendente();
        return QMessageBox::Ok;
    });
    ClicaSalvar();
    CaixaMensagem::DefineResposta({});
    EXPECT_EQ(durante, 0);
    EXPECT_TRUE(pendente);
    ASSERT_TRUE(Revalidacoes(1));
    EXPECT_EQ(Dados().TotalErros(), 0);
}

TEST_F(ArquivoAlterado, AChangeWhileTheDetailsWindowIsOpenWaitsForItToClose) {
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{3, "X"}}), LinhaCsv()});
    Abre(csv);
    int durante = -1;
    bool pendente = false;
    AoAbrir quandoAbrir(&janelas->detalhes, [&] {
        Grava(csv, {LinhaCsv(), LinhaCsv()});
        if (Assenta()) durante = revalidacoes;
        pendente = revalidacao->Pendente();
        janelas->detalhes.reject();
    });
    ASSERT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
    teste::DuploCliqueLinha(Principal().GradeErros(), 0);
    ASSERT_TRUE(quandoAbrir.Executou());
    EXPECT_EQ(durante, 0);
    EXPECT_TRUE(pendente);
    ASSERT_TRUE(Revalidacoes(1));
    EXPECT_EQ(Dados().TotalErros(), 0);
}

TEST_F(ArquivoAlterado, AChangeDuringALoadIsRevalidatedRightAfterIt) {
    // The file changes again while the question about its short line holds the revalidation's
    // load: the next revalidation begins once that load is over. On Windows the load holds the
    // file against writing, as any program that saves it then finds: the save is refused, and
    // the load reads the file as it was.
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{3, "X"}})});
    Abre(csv);
    int durante = -1;
    bool pendente = false;
    bool perguntou = false;
    bool gravou = false;
    CaixaMensagem::DefineResposta([&](const CaixaMostrada&) {
        if (!perguntou) {
            perguntou = true;
            try {
                Grava(csv, {LinhaCsv(), LinhaCsv()});
                gravou = true;
            } catch (const std::exception&) {
            }
            if (gravou && Assenta()) durante = revalidacoes;
            pendente = revalidacao->Pendente();
        }
        return QMessageBox::Yes;
    });
    Grava(csv, {LinhaCsv({{3, "X"}}), "a;b;c", LinhaCsv()});
#ifdef _WIN32
    ASSERT_TRUE(Revalidou(1));
    CaixaMensagem::DefineResposta({});
    EXPECT_FALSE(gravou);
    EXPECT_FALSE(pendente);
    EXPECT_EQ(revalidacoes, 1);
    EXPECT_EQ(Dados().QtdRegistros(), 2);
    EXPECT_EQ(Dados().TotalErros(), 1);
#else
    ASSERT_TRUE(Revalidou(2));
    CaixaMensagem::DefineResposta({});
    EXPECT_TRUE(gravou);
    EXPECT_EQ(durante, 0);
    EXPECT_TRUE(pendente);
    EXPECT_EQ(Dados().QtdRegistros(), 2);
    EXPECT_EQ(Dados().TotalErros(), 0);
#endif
}

TEST_F(ArquivoAlterado, ChoosingAnotherFileDropsTheOldOne) {
    const fs::path antigo = ArquivoCsv("antigo.csv", {LinhaCsv()});
    Abre(antigo);
    Grava(antigo, {LinhaCsv(), LinhaCsv()});
    ASSERT_TRUE(MudancaEsperando());
    // Another file is opened before the change settles: only the new file matters now.
    const fs::path novo = ArquivoCsv("novo.csv", {LinhaCsv()});
    Abre(novo);
    EXPECT_FALSE(vigia->MudancaEsperando());
    Grava(antigo, {LinhaCsv({{3, "X"}})});
    ASSERT_TRUE(OuviuTudo());
    EXPECT_FALSE(vigia->MudancaEsperando());
    vigia->EncerraEspera();
    EXPECT_EQ(revalidacoes, 0);
    EXPECT_EQ(Dados().NomeArquivo(), novo);
    EXPECT_TRUE(RevalidacaoMostrada().isEmpty());
}

TEST_F(ArquivoAlterado, TheRevalidationLabelIsClearedForANewFile) {
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv()});
    Abre(csv);
    Grava(csv, {LinhaCsv(), LinhaCsv()});
    ASSERT_TRUE(Revalidou());
    EXPECT_FALSE(RevalidacaoMostrada().isEmpty());
    Abre(ArquivoCsv("outro.csv", {LinhaCsv()}));
    EXPECT_TRUE(RevalidacaoMostrada().isEmpty());
}

TEST_F(ArquivoAlterado, AShortLineAnsweredBeforeIsAskedAgainOnlyOnceItsTextChanged) {
    const auto perguntas = [&] {
        int quantas = 0;
        for (const CaixaMostrada& caixa : caixas.caixas)
            quantas += caixa.legenda == QStringLiteral("Erro na importação") ? 1 : 0;
        return quantas;
    };
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv(), "curta;linha", LinhaCsv()});
    Abre(csv);
    ASSERT_EQ(perguntas(), 1);
    caixas.caixas.clear();

    // A record mended above it: the line, now the third, keeps the user's Yes.
    Grava(csv, {LinhaCsv(), LinhaCsv({{3, "CBC"}}), "curta;linha", LinhaCsv()});
    ASSERT_TRUE(Revalidou());
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_EQ(Dados().QtdRegistros(), 3);
    EXPECT_EQ(Principal().RotuloLinhasIgnoradas()->text(),
              QStringLiteral("Linhas ignoradas: 3 - esses registros não estarão no arquivo de "
                             "importação."));

    // The line itself changed: the question comes again.
    Grava(csv, {LinhaCsv(), "curta;linha;mudada", LinhaCsv()});
    ASSERT_TRUE(Revalidou(2));
    ASSERT_EQ(perguntas(), 1);
    EXPECT_TRUE(caixas.caixas[0].texto.startsWith(QStringLiteral("A linha 2 ")))
        << caixas.caixas[0].texto.toStdString();
    EXPECT_EQ(Principal().RotuloLinhasIgnoradas()->text(),
              QStringLiteral("Linhas ignoradas: 2 - esses registros não estarão no arquivo de "
                             "importação."));
}

// --- A file read as UTF-8 -------------------------------------------------------------------

TEST_F(ArquivoAlterado, AbrirSaysWhenTheFileWasReadAsUtf8AndHowManyCharactersWereReplaced) {
    // "REVÓLVER" and "SÃO" in UTF-8 are the list's entry and one character each; a snowman has
    // no cp1252 byte.
    std::string linha = Cp1252ParaUtf8(
        LinhaCsv({{4, std::string("REVÓLVER"_cp)}, {15, std::string("SÃO PAULO"_cp)}}));
    linha.insert(linha.rfind(';') + 1, "\xE2\x98\x83");
    const fs::path utf8 = pasta / "utf8.csv";
    EscreveArquivo(utf8, linha + "\r\n");
    Abre(utf8);
    EXPECT_EQ(CodificacaoMostrada(),
              QStringLiteral(
                  "Arquivo lido como UTF-8: 1 caractere não reconhecido foi trocado por \"?\"."));
    EXPECT_EQ(Principal().RotuloCodificacao()->parentWidget(), Principal().AreaAbrir());
    // Its place is in the window's table of figures (test_janela_principal.cpp).
    EXPECT_EQ(Dados().TotalErros(), 0);
    QAbstractItemModel* modelo = Principal().GradeRegistros()->model();
    EXPECT_EQ(modelo->index(0, 4).data().toString(), QStringLiteral("REVÓLVER"));
    EXPECT_EQ(modelo->index(0, 15).data().toString(), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(modelo->index(0, 24).data().toString(), QStringLiteral("?JOSE"));

    // A Windows-1252 file says nothing.
    Abre(ArquivoCsv("ansi.csv", {LinhaCsv({{4, std::string("REVÓLVER"_cp)}})}));
    EXPECT_TRUE(CodificacaoMostrada().isEmpty());

    // Without a character replaced, only that it was read as UTF-8.
    EscreveArquivo(utf8, "\xEF\xBB\xBF" + LinhaCsv() + "\r\n");
    Abre(utf8);
    EXPECT_EQ(CodificacaoMostrada(), QStringLiteral("Arquivo lido como UTF-8."));

    // A file that could not be read says nothing of its encoding.
    fs::remove(utf8);
    Dados().RevalidaArquivoAlterado();
    EXPECT_TRUE(CodificacaoMostrada().isEmpty());
}

}  // namespace
}  // namespace quenvara
