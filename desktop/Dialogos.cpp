/*
 * Asks the user for a file, a folder or a text, and remembers folders between runs in the
 * application's settings. The functions describe their dialog in a DialogoMostrado and let the
 * hook answer if one is set; otherwise they show the real dialog. The open dialog only reads its
 * remembered folder, which the caller stores separately once a file is opened, while the folder
 * chooser stores its own answer.
 */
#include "desktop/Dialogos.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QSettings>
#include <utility>

#include "desktop/CaixaAberta.h"
#include "desktop/DialogoPasta.h"

namespace quenvara::Dialogos {

namespace {

Resposta& RespostaAtual() {
    static Resposta resposta;
    return resposta;
}

// Where the folder of the record file opened last is kept between runs, and the folder the
// import file was written to last.
const QString kChavePastaCsv = QStringLiteral("UltimaPastaCsv");
const QString kChavePastaImportacao = QStringLiteral("UltimaPastaImportacao");

// A folder kept in the settings, when it still exists.
QString PastaGuardada(const QString& chave) {
    // QSettings without arguments uses the organization and application names set by Aplicacao's
    // constructor, so that object must exist before any folder is read or stored.
    QString pasta = QSettings().value(chave).toString();
    // A folder deleted since the last run becomes an empty string, and the dialog starts without a
    // suggestion.
    if (!pasta.isEmpty() && !QDir(pasta).exists()) pasta.clear();
    return pasta;
}

// Qt's file dialogs return an empty string on Cancel; here it becomes "nothing", as the hook
// answers it.
std::optional<QString> SemVazio(const QString& escolha) {
    if (escolha.isEmpty()) return std::nullopt;
    return escolha;
}

}  // namespace

std::optional<QString> EscolheArquivoCsv(QWidget* pai) {
    const CaixaAberta aberta;
    const QString pasta = PastaGuardada(kChavePastaCsv);
    const DialogoMostrado dialogo{QStringLiteral("Selecione o arquivo"),
                                  QStringLiteral("Arquivos CSV (*.csv)"), pasta};
    if (const Resposta& resposta = RespostaAtual()) return resposta(dialogo);
    return SemVazio(QFileDialog::getOpenFileName(pai, dialogo.titulo, pasta, dialogo.filtro));
}

std::optional<QString> EscolheArquivoParaSalvar(QWidget* pai, const QString& titulo,
                                                const QString& filtro, const QString& sugestao) {
    const CaixaAberta aberta;
    const DialogoMostrado dialogo{titulo, filtro, sugestao};
    std::optional<QString> escolha;
    if (const Resposta& resposta = RespostaAtual()) {
        escolha = resposta(dialogo);
    } else {
        escolha = SemVazio(QFileDialog::getSaveFileName(pai, titulo, sugestao, filtro));
    }
    if (!escolha) return std::nullopt;
    // The filter's extension, "(*.csv)", when the name was given without one.
    const qsizetype inicio = filtro.lastIndexOf(QStringLiteral("(*"));
    // For "Arquivos CSV (*.csv)", skipping "(*" leaves ".csv)" and dropping the last character
    // gives ".csv". Then "relatorio" becomes "relatorio.csv", while "R.CSV" stays as typed. A
    // filter without "(*" adds nothing.
    const QString extensao = inicio >= 0 ? filtro.mid(inicio + 2).chopped(1) : QString();
    if (!extensao.isEmpty() && !escolha->endsWith(extensao, Qt::CaseInsensitive)) {
        *escolha += extensao;
    }
    return escolha;
}

void LembraPastaDoArquivo(const QString& arquivo) {
    // Only the folder is kept: "/dados/a.csv" stores "/dados".
    QSettings().setValue(kChavePastaCsv, QFileInfo(arquivo).absolutePath());
}

std::optional<QString> EscolhePasta(QWidget* pai, const QString& instrucao) {
    const CaixaAberta aberta;
    const QString anterior = PastaGuardada(kChavePastaImportacao);
    const DialogoMostrado dialogo{instrucao, QString(), anterior};
    std::optional<QString> pasta;
    if (const Resposta& resposta = RespostaAtual()) {
        pasta = resposta(dialogo);
    } else {
        DialogoPasta escolha(pai, instrucao, DialogoPasta::AreaDeTrabalho());
        if (!anterior.isEmpty()) escolha.Seleciona(anterior);
        escolha.exec();
        pasta = escolha.PastaEscolhida();
    }
    // A cancelled choice leaves the remembered folder as it was; an answer from the hook is stored
    // like the user's.
    if (pasta) QSettings().setValue(kChavePastaImportacao, *pasta);
    return pasta;
}

std::optional<QString> PedeTexto(QWidget* pai, const QString& titulo, const QString& pergunta,
                                 const QString& inicial) {
    const CaixaAberta aberta;
    const DialogoMostrado dialogo{titulo, QString(), inicial, pergunta};
    if (const Resposta& resposta = RespostaAtual()) return resposta(dialogo);
    QInputDialog pedido(pai);
    pedido.setWindowTitle(titulo);
    pedido.setLabelText(pergunta);
    pedido.setTextValue(inicial);
    pedido.setOkButtonText(QStringLiteral("OK"));
    pedido.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancel is told apart by the dialog's result, not by the text, so an empty text confirmed
    // with OK is returned as an empty string.
    if (pedido.exec() != QDialog::Accepted) return std::nullopt;
    return pedido.textValue();
}

void DefineResposta(Resposta resposta) {
    RespostaAtual() = std::move(resposta);
}

}  // namespace quenvara::Dialogos
