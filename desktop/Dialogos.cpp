#include "desktop/Dialogos.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <utility>

#include "desktop/CaixaAberta.h"

namespace quenvara::Dialogos {

namespace {

Resposta& RespostaAtual() {
    static Resposta resposta;
    return resposta;
}

std::optional<QString> SemVazio(const QString& escolha) {
    if (escolha.isEmpty()) return std::nullopt;
    return escolha;
}

}  // namespace

std::optional<QString> EscolheArquivoCsv(QWidget* pai) {
    const CaixaAberta aberta;
    const DialogoMostrado dialogo{QStringLiteral("Selecione o arquivo"),
                                  QStringLiteral("Arquivos CSV (*.csv)")};
    if (const Resposta& resposta = RespostaAtual()) return resposta(dialogo);
    return SemVazio(QFileDialog::getOpenFileName(pai, dialogo.titulo, QString(), dialogo.filtro));
}

std::optional<QString> EscolhePasta(QWidget* pai, const QString& instrucao) {
    const CaixaAberta aberta;
    const DialogoMostrado dialogo{instrucao, QString()};
    if (const Resposta& resposta = RespostaAtual()) return resposta(dialogo);
    const QString inicio = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return SemVazio(
        QFileDialog::getExistingDirectory(pai, instrucao, inicio, QFileDialog::ShowDirsOnly));
}

void DefineResposta(Resposta resposta) {
    RespostaAtual() = std::move(resposta);
}

}  // namespace quenvara::Dialogos
