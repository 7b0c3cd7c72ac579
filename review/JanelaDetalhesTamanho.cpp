// The details window's size, its keyboard, and what stands beside its faulty fields: the window
// grows and maximizes from its designed size, the room going to what is written beside the
// values (the corrections to the lists' nearest entries, why a field is faulty); its buttons are
// reached with Tab.
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "desktop/Ancoragem.h"
#include "desktop/GuardaGeometria.h"
#include "review/JanelaDetalhes.h"
#include "review/MotivosDetalhe.h"
#include "review/SugestoesDetalhe.h"
#include "review/TextosCorrecao.h"
#include "ui_Unit2.h"

namespace quenvara {

namespace {

// Room between a row's controls, and at the group box's right edge.
constexpr int kAfastamento = 6;
constexpr int kMargemDireita = 8;
// The least of a reason that stays in view beside suggestions that need the room.
constexpr int kMinimoMotivo = 48;

// The field a correction button serves.
int LinhaDoBotao(CorrecaoErro correcao) {
    if (const InclusaoLista* inclusao = InclusaoDaCorrecao(correcao)) return inclusao->coluna;
    return kColunaPais;
}

}  // namespace

void JanelaDetalhes::PermiteRedimensionar() {
    setMinimumSize(size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    auto* ancoragem = new Ancoragem(this);
    ancoragem->Ancora(Grupo(), kEsticaTudo);
    ancoragem->Ancora(BotaoFechar(), {0.5, 1, 0.5, 1});
    ancoragem->DepoisDeAplicar([this] { ColocaTextosLaterais(); });
    geometria_ = new GuardaGeometria(this, QStringLiteral("Detalhes"));
}

void JanelaDetalhes::PermiteTeclado() {
    QWidget* anterior = BotaoFechar();
    // The corrections of the record first: they are the fix to choose before a list's.
    for (QWidget* botao : sugestoes_->Ordem()) {
        setTabOrder(anterior, botao);
        anterior = botao;
    }
    for (QPushButton* botao : BotoesCorrecao()) {
        // In a dialog a button that may be the default one is pressed by Enter when it has the
        // focus; Space presses any button with the focus.
        botao->setFocusPolicy(Qt::StrongFocus);
        botao->setAutoDefault(true);
        setTabOrder(anterior, botao);
        anterior = botao;
    }
}

void JanelaDetalhes::MostraMotivos() {
    const TabelaErros& erros = sessao_.Erros();
    std::array<std::string, kLinhasDetalhe> semDica;
    for (std::int64_t linhaErro = 1; linhaErro <= erros.QtdErros(); ++linhaErro) {
        if (std::to_string(erros.Registro(linhaErro)) != valores_[0]) continue;
        const DefinicaoErro* definicao = DefinicaoDoErro(erros.Codigo(linhaErro));
        if (definicao && DicaDoErro(definicao->codigo).empty()) {
            semDica[static_cast<std::size_t>(definicao->coluna)] = erros.Mensagem(linhaErro);
        }
    }
    for (int linha = 0; linha < kLinhasDetalhe; ++linha) {
        if (const std::optional<std::string_view> dica = DicaDaLinha(linha)) {
            motivos_->Mostra(linha, TextoMotivo(*dica));
        } else if (!semDica[static_cast<std::size_t>(linha)].empty()) {
            motivos_->Mostra(linha, semDica[static_cast<std::size_t>(linha)]);
        }
    }
}

void JanelaDetalhes::ColocaTextosLaterais() {
    const int direita = Grupo()->width() - kMargemDireita;
    if (marcaLinha_ && !marcaLinha_->isHidden()) SelecionaLinha(linhaAtual_);
    for (int linha = 0; linha < kLinhasDetalhe; ++linha) {
        QLabel* motivo = motivos_->Rotulo(linha);
        // A row's reason, whole, is its label's hint, empty when it has none.
        const bool comMotivo = !motivo->toolTip().isEmpty();
        const bool comSugestao = sugestoes_->Visiveis(linha);
        if (!comMotivo && !comSugestao) continue;

        // After the value, or after the row's button when it shows.
        const QWidget* ultimo = ValorDaLinha(linha);
        for (const CorrecaoErro correcao : kCorrecoesDosBotoes) {
            const QPushButton* botao = BotaoDaCorrecao(correcao);
            if (LinhaDoBotao(correcao) == linha && !botao->isHidden()) ultimo = botao;
        }
        int x = ultimo->x() + ultimo->width() + kAfastamento;
        const int y = ValorDaLinha(linha)->y();

        // The corrections the suggestions offer come first, whole: they name the entry to
        // choose, and say what is wrong as well. The reason takes the room they leave, and
        // stays out of view when too little is left (its hint still has it).
        if (comSugestao) x = sugestoes_->Coloca(linha, x, y, direita) + kAfastamento;
        // (A pixel or two more than the text's advance, which has fractions.)
        const int paraMotivo =
            comMotivo ? std::min(motivo->fontMetrics().horizontalAdvance(motivo->toolTip()) + 2,
                                 direita - x)
                      : 0;
        const bool mostraMotivo = comMotivo && (paraMotivo >= kMinimoMotivo || !comSugestao);
        if (mostraMotivo) ColocaEncurtado(motivo, x, y, std::max(paraMotivo, kMinimoMotivo));
        motivo->setVisible(mostraMotivo);
    }
}

}  // namespace quenvara
