#include "desktop/Dialogos.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <utility>

#include "desktop/DialogoPasta.h"

namespace quenvara::Dialogos {

namespace {

Resposta& RespostaAtual() {
    static Resposta resposta;
    return resposta;
}

// Where the folder of the record file opened last is kept between runs.
const QString kChavePastaCsv = QStringLiteral("UltimaPastaCsv");

std::optional<QString> SemVazio(const QString& escolha) {
    if (escolha.isEmpty()) return std::nullopt;
    return escolha;
}

}  // namespace

std::optional<QString> EscolheArquivoCsv(QWidget* pai) {
    QString pasta = QSettings().value(kChavePastaCsv).toString();
    if (!pasta.isEmpty() && !QDir(pasta).exists()) pasta.clear();
    const DialogoMostrado dialogo{QStringLiteral("Selecione o arquivo"),
                                  QStringLiteral("Arquivos CSV (*.csv)"), pasta};
    if (const Resposta& resposta = RespostaAtual()) return resposta(dialogo);
    return SemVazio(QFileDialog::getOpenFileName(pai, dialogo.titulo, pasta, dialogo.filtro));
}

void LembraPastaDoArquivo(const QString& arquivo) {
    QSettings().setValue(kChavePastaCsv, QFileInfo(arquivo).absolutePath());
}

std::optional<QString> EscolhePasta(QWidget* pai, const QString& instrucao) {
    const DialogoMostrado dialogo{instrucao, QString(), QString()};
    if (const Resposta& resposta = RespostaAtual()) return resposta(dialogo);
    DialogoPasta escolha(pai, instrucao, DialogoPasta::AreaDeTrabalho());
    escolha.exec();
    return escolha.PastaEscolhida();
}

void DefineResposta(Resposta resposta) {
    RespostaAtual() = std::move(resposta);
}

}  // namespace quenvara::Dialogos
