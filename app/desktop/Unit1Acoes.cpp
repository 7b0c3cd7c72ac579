// The main window's file actions: opening a record file (by "&Abrir" or by dropping it on the
// window), loading it again for the review windows, and generating the import file.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <optional>
#include <system_error>

#include "app/desktop/Dialogos.h"
#include "app/desktop/GuardaErros.h"
#include "app/desktop/Rotulos.h"
#include "app/desktop/TextoQt.h"
#include "app/desktop/Unit1.h"
#include "export/GeracaoImportacao.h"
#include "lists/ArquivoListas.h"
#include "ui_Unit1.h"
#include "validation/CarregarArquivo.h"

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

// Runs an action when the scope ends, however it ends.
template <typename Acao>
class AoSair {
  public:
    explicit AoSair(Acao acao) : acao_(std::move(acao)) {}
    ~AoSair() { acao_(); }
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;

  private:
    Acao acao_;
};

}  // namespace

void TForm1::BT_AbrirClick() {
    ProtegeErros(this, [this] {
        const std::optional<QString> escolha = Dialogos::EscolheArquivoCsv(this);
        if (!escolha) return;
        AbreArquivo(CaminhoDeQ(*escolha));
    });
}

void TForm1::AbreArquivo(const std::filesystem::path& NomeArquivo) {
    if (carregando_) return;
    std::error_code erro;
    if (!std::filesystem::exists(NomeArquivo, erro) ||
        std::filesystem::is_directory(NomeArquivo, erro)) {
        return;
    }
    LimpaGrades();
    dados_.TamanhoArquivo = TamanhoDoArquivo(NomeArquivo);
    dados_.NomeArquivo = NomeArquivo;
    DefineTexto(ui->Label13, QDeCaminho(NomeArquivo));
    DefineTexto(ui->Label4, QString::number(dados_.TamanhoArquivo) + QStringLiteral(" bytes"));
    if (!CarregarArquivo(NomeArquivo)) return;
    MostraResultadoCarga();
}

void TForm1::LimpaGrades() {
    dados_.LimpaGrades();
    AtualizaGrades();
}

bool TForm1::CarregarArquivo(const std::filesystem::path& NomeArquivo) {
    carregando_ = true;
    bool concluida = false;
    const AoSair finaliza([&] {
        carregando_ = false;
        // A load cut short by an error leaves no "Validando Arquivo..." behind.
        if (!concluida) interacao_->FimCarga();
        AtualizaGrades();
    });
    const ResultadoCarga resultado = quenvara::CarregarArquivo(dados_, NomeArquivo, *interacao_);
    concluida = true;
    return resultado.situacao != SituacaoCarga::NaoAberto;
}

void TForm1::MostraResultadoCarga() {
    DefineTexto(ui->Label5, QString::number(dados_.QtdRegistros));
    DefineTexto(ui->Label7, QString::number(dados_.TotalErros));
    dados_.ArquivoAberto = true;
    ui->PageControl1->setCurrentWidget(dados_.TotalErros > 0 ? ui->TabSheet2 : ui->TabSheet1);
}

void TForm1::SalvaLista() {
    quenvara::SalvaLista(dados_.Listas, caminhoListas_);
}

void TForm1::BT_SalvarClick() {
    ProtegeErros(this, [this] { GerarArquivoImportacao(dados_, *interacao_); });
}

void TForm1::dragEnterEvent(QDragEnterEvent* evento) {
    if (!carregando_ && !QApplication::activeModalWidget() && ArquivoCsvSolto(evento->mimeData())) {
        evento->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* evento) {
    const std::optional<std::filesystem::path> arquivo = ArquivoCsvSolto(evento->mimeData());
    if (carregando_ || QApplication::activeModalWidget() || !arquivo) return;
    evento->acceptProposedAction();
    // The file is opened once the drop is over, so that the program it came from is not kept
    // waiting while the file loads.
    QMetaObject::invokeMethod(
        this, [this, caminho = *arquivo] { ProtegeErros(this, [&] { AbreArquivo(caminho); }); },
        Qt::QueuedConnection);
}

}  // namespace quenvara
