// The main window's file actions: opening a record file (by "&Abrir" or by dropping it on the
// window) and generating the import file, which the session carries out, and what the window
// shows when the session's state changes.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <optional>

#include "app/JanelaPrincipal.h"
#include "app/ModeloTabela.h"
#include "desktop/Dialogos.h"
#include "desktop/GuardaErros.h"
#include "desktop/Rotulos.h"
#include "desktop/TextoQt.h"
#include "review/CorrecaoRegistros.h"
#include "ui_Unit1.h"

namespace quenvara {

namespace {

// The first local .csv file among the dropped items.
std::optional<std::filesystem::path> ArquivoCsvSolto(const QMimeData* dados) {
    if (!dados || !dados->hasUrls()) return std::nullopt;
    for (const QUrl& endereco : dados->urls()) {
        if (!endereco.isLocalFile()) continue;
        const QString caminho = endereco.toLocalFile();
        if (caminho.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
            return CaminhoDeQ(caminho);
        }
    }
    return std::nullopt;
}

}  // namespace

void JanelaPrincipal::BT_AbrirClick() {
    ProtegeErros(this, [this] {
        const std::optional<QString> escolha = Dialogos::EscolheArquivoCsv(this);
        if (!escolha) return;
        AbreArquivo(CaminhoDeQ(*escolha));
    });
}

void JanelaPrincipal::AbreArquivo(const std::filesystem::path& NomeArquivo) {
    if (sessao_.Carregando()) return;
    // The corrections of the file open now are written, or left, first.
    if (!CorrecaoRegistros::ConfirmaSaida(sessao_, this)) return;
    if (sessao_.AbreArquivo(NomeArquivo)) Dialogos::LembraPastaDoArquivo(QDeCaminho(NomeArquivo));
}

void JanelaPrincipal::SessaoMudou(MudancaSessao mudanca) {
    MostraCorrecoes();
    switch (mudanca) {
        case MudancaSessao::ArquivoEscolhido:
            MostraNomeArquivo(QDeCaminho(sessao_.NomeArquivo()));
            DefineTexto(RotuloTamanho(),
                        QString::number(sessao_.TamanhoArquivo()) + QStringLiteral(" bytes"));
            AtualizaGrades();
            MostraTotalErros();
            AcompanhaArquivo();
            break;
        case MudancaSessao::TabelasMudaram:
            // The grids and the error total change together.
            AtualizaGrades();
            MostraTotalErros();
            break;
        case MudancaSessao::CargaAbandonada:
            AtualizaGrades();
            MostraCodificacao();
            MostraLinhasIgnoradas();
            break;
        case MudancaSessao::CargaConcluida:
            AtualizaGrades();
            MostraResultadoCarga();
            break;
        case MudancaSessao::ListasAlteradas:
            break;
        case MudancaSessao::RegistrosCorrigidos:
            AtualizaGradesNoLugar();
            MostraTotalErros();
            break;
        case MudancaSessao::CorrecoesGravadas:
            // The marks go; the file has another size now.
            modeloRegistros_->Atualiza();
            DefineTexto(RotuloTamanho(),
                        QString::number(sessao_.TamanhoArquivo()) + QStringLiteral(" bytes"));
            break;
    }
}

void JanelaPrincipal::MostraNomeArquivo(const QString& nome) {
    // A long path is shortened in its middle to fit the group box; the whole of it is the hint.
    const int largura = ui->GroupBox1->width() - RotuloNomeArquivo()->x() - 8;
    DefineTexto(RotuloNomeArquivo(),
                RotuloNomeArquivo()->fontMetrics().elidedText(nome, Qt::ElideMiddle, largura));
    RotuloNomeArquivo()->setToolTip(nome);
}

void JanelaPrincipal::MostraResultadoCarga() {
    DefineTexto(RotuloQtdRegistros(), QString::number(sessao_.QtdRegistros()));
    MostraTotalErros();
    MostraCodificacao();
    MostraLinhasIgnoradas();
    // A file revalidated because it changed on disk leaves the user on their page.
    if (sessao_.MotivoUltimaCarga() == MotivoCarga::ArquivoAlterado) return;
    Paginas()->setCurrentWidget(sessao_.TotalErros() > 0 ? PaginaVerificar() : PaginaAbrir());
}

void JanelaPrincipal::MostraTotalErros() {
    DefineTexto(RotuloTotalErros(), QString::number(sessao_.TotalErros()));
}

void JanelaPrincipal::LimpaGrades() {
    sessao_.LimpaGrades();
}

void JanelaPrincipal::SalvaLista() {
    sessao_.SalvaLista();
}

void JanelaPrincipal::BT_SalvarClick() {
    ProtegeErros(this, [this] { sessao_.GerarArquivoImportacao(); });
}

void JanelaPrincipal::dragEnterEvent(QDragEnterEvent* evento) {
    if (!sessao_.Carregando() && !QApplication::activeModalWidget() &&
        ArquivoCsvSolto(evento->mimeData())) {
        evento->acceptProposedAction();
    }
}

void JanelaPrincipal::dropEvent(QDropEvent* evento) {
    const std::optional<std::filesystem::path> arquivo = ArquivoCsvSolto(evento->mimeData());
    if (sessao_.Carregando() || QApplication::activeModalWidget() || !arquivo) return;
    evento->acceptProposedAction();
    // The file is opened once the drop is over, so that the program it came from is not kept
    // waiting while the file loads.
    QMetaObject::invokeMethod(
        this, [this, caminho = *arquivo] { ProtegeErros(this, [&] { AbreArquivo(caminho); }); },
        Qt::QueuedConnection);
}

}  // namespace quenvara
