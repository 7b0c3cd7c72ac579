#include "review/SugestoesDetalhe.h"

#include <QLabel>

#include "base/CodigosErro.h"
#include "base/Texto.h"
#include "desktop/Cores.h"
#include "desktop/TextoQt.h"

namespace quenvara {

namespace {

// Room between the row's last control and the label, and at the group box's right edge.
constexpr int kAfastamento = 6;
constexpr int kMargemDireita = 8;

}  // namespace

std::string TextoSugestoesDetalhe(const std::vector<Sugestao>& sugestoes) {
    std::string texto;
    if (sugestoes.empty()) return texto;
    // The nearest comes first: at distance 0 the list has the value already.
    if (sugestoes.front().distancia == 0) {
        texto.append("A lista já tem "_cp);
        texto.append(sugestoes.front().texto);
        texto.append(": corrija o arquivo CSV.");
        return texto;
    }
    texto.append("Você quis dizer: "_cp);
    for (std::size_t i = 0; i < sugestoes.size(); ++i) {
        if (i > 0) texto.append(i + 1 == sugestoes.size() ? " ou " : ", ");
        texto.append(sugestoes[i].texto);
    }
    texto.push_back('?');
    return texto;
}

SugestoesDetalhe::SugestoesDetalhe(QWidget* grupo) : grupo_(grupo) {
    for (const DefinicaoErro& definicao : CodigosErro()) {
        if (definicao.lista == nullptr) continue;
        auto* rotulo = new QLabel(grupo);
        rotulo->setObjectName(QStringLiteral("Sugestao%1").arg(definicao.coluna));
        rotulo->setTextFormat(Qt::PlainText);
        QFont fonte = rotulo->font();
        fonte.setItalic(true);
        rotulo->setFont(fonte);
        rotulo->hide();
        rotulos_[static_cast<std::size_t>(definicao.coluna)] = rotulo;
    }
}

void SugestoesDetalhe::Esconde() {
    for (QLabel* rotulo : rotulos_) {
        if (rotulo) rotulo->hide();
    }
}

void SugestoesDetalhe::Mostra(const Sessao& sessao, int codigo, std::string_view valor,
                              const QWidget* depoisDe) {
    const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
    if (definicao == nullptr || definicao->lista == nullptr || depoisDe == nullptr) return;
    QLabel* rotulo = rotulos_[static_cast<std::size_t>(definicao->coluna)];
    const std::vector<Sugestao> sugestoes = sessao.Sugestoes(codigo, valor);
    if (rotulo == nullptr || sugestoes.empty()) return;

    const QString texto = QDeCp(TextoSugestoesDetalhe(sugestoes));
    DefineCorTexto(rotulo, sugestoes.front().distancia == 0 ? kCorGrena : kCorMarinho);
    const int x = depoisDe->x() + depoisDe->width() + kAfastamento;
    const int largura = std::max(0, grupo_->width() - kMargemDireita - x);
    // What does not fit in the group box ends in "…"; the hint has it whole.
    rotulo->setText(rotulo->fontMetrics().elidedText(texto, Qt::ElideRight, largura));
    rotulo->setToolTip(texto);
    rotulo->adjustSize();
    rotulo->move(x, depoisDe->y());
    rotulo->show();
    rotulo->raise();
}

}  // namespace quenvara
