/*
 * Writes the report in two walks over the same content: a Paginador without a painter counts the
 * pages, then another with a painter draws them, numbered against that count. The two agree on the
 * page breaks because y_ moves by the same amounts whether or not anything is drawn, so no step
 * may let the painter change a height. The PDF is written to a partial path that GravaSubstituindo
 * supplies for the destination.
 */
#include "app/RelatorioPdf.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "base/Falha.h"
#include "base/SistemaArquivos.h"
#include "desktop/Fontes.h"
#include "desktop/TextoQt.h"

namespace quenvara {

namespace fs = std::filesystem;

namespace {

// Lays the report out on pages: counts them in a first walk, and draws them in a second, so
// that every page can say how many there are.
class Paginador {
  public:
    Paginador(QPdfWriter& pdf, QPainter* pintor) : pdf_(pdf), pintor_(pintor) {
        // Sizes are in the writer's pixels, so its resolution and page layout must be set before
        // this runs: at 300 dpi, A4 less 15 mm on each side is 180 mm wide, about 2126 pixels.
        const QRect area = pdf_.pageLayout().paintRectPixels(pdf_.resolution());
        largura_ = area.width();
        altura_ = area.height();
        texto_ = FonteJanelaPontos(9);
        negrito_ = texto_;
        negrito_.setBold(true);
        titulo_ = FonteJanelaPontos(15);
        titulo_.setBold(true);
        // Measured on the PDF device, whose resolution differs from the screen's.
        linha_ = QFontMetricsF(texto_, &pdf_).height() * 1.35;
        rodape_ = linha_ * 2;
    }

    int Paginas() const { return pagina_; }

    // Walks the whole report; draws when there is a painter, the page count known.
    void Percorre(const ConteudoRelatorio& conteudo, int total) {
        pagina_ = 1;
        y_ = 0;
        total_ = total;
        Linha(titulo_, QStringLiteral("Relatório de erros — Quenvara"), 1.8);
        Linha(texto_, QStringLiteral("Arquivo: ") + conteudo.arquivo);
        Linha(texto_, QStringLiteral("Gerado em: ") + conteudo.quando);
        for (const QString& total : conteudo.totais)
            Linha(texto_, total);
        for (const TabelaRelatorio& tabela : conteudo.tabelas) {
            y_ += linha_;
            Linha(negrito_, tabela.titulo, 1.3);
            Cabecalho(tabela);
            for (std::int64_t i = 0; i < tabela.qtdLinhas; ++i) {
                if (!Cabe(1)) {
                    NovaPagina();
                    Cabecalho(tabela);
                }
                // The count needs only the height, so it skips fetching the row; Colunas moves
                // down one line even for an empty list.
                Colunas(texto_, tabela, pintor_ ? tabela.linha(i) : QStringList());
            }
        }
        Rodape();
    }

  private:
    // The footer's two lines stay free: on a page 40 lines high, a row starting at 37 still fits,
    // one starting at 38 does not.
    bool Cabe(double linhas) const { return y_ + linhas * linha_ <= altura_ - rodape_; }

    void NovaPagina() {
        // Comes before the page number moves on, since the footer belongs to the page being left.
        Rodape();
        if (pintor_) pdf_.newPage();
        ++pagina_;
        y_ = 0;
    }

    void Rodape() {
        if (!pintor_) return;
        pintor_->setFont(texto_);
        pintor_->drawText(QRectF(0, altura_ - linha_, largura_, linha_), Qt::AlignRight,
                          QStringLiteral("Página %1 de %2").arg(pagina_).arg(total_));
    }

    void Linha(const QFont& fonte, const QString& texto, double altura = 1) {
        if (!Cabe(altura)) NovaPagina();
        if (pintor_) {
            pintor_->setFont(fonte);
            // Cut in the middle, so that a long path keeps its start and its file name.
            const QString cabe =
                QFontMetricsF(fonte, &pdf_).elidedText(texto, Qt::ElideMiddle, largura_);
            pintor_->drawText(QRectF(0, y_, largura_, linha_ * altura),
                              Qt::AlignLeft | Qt::AlignVCenter, cabe);
        }
        y_ += linha_ * altura;
    }

    void Cabecalho(const TabelaRelatorio& tabela) {
        // Asks room for the headings and one row, so that the headings are not parted from the
        // first row.
        if (!Cabe(2)) NovaPagina();
        Colunas(negrito_, tabela, tabela.cabecalhos);
        if (pintor_) pintor_->drawLine(QPointF(0, y_), QPointF(largura_, y_));
    }

    void Colunas(const QFont& fonte, const TabelaRelatorio& tabela, const QStringList& textos) {
        if (pintor_) {
            pintor_->setFont(fonte);
            const QFontMetricsF metrica(fonte, &pdf_);
            double x = 0;
            for (int c = 0; c < textos.size() && c < static_cast<int>(tabela.larguras.size());
                 ++c) {
                const double largura = tabela.larguras[static_cast<std::size_t>(c)] * largura_;
                pintor_->drawText(
                    QRectF(x, y_, largura - linha_ / 3, linha_), Qt::AlignLeft | Qt::AlignVCenter,
                    metrica.elidedText(textos[c], Qt::ElideRight, largura - linha_ / 3));
                x += largura;
            }
        }
        y_ += linha_;
    }

    QPdfWriter& pdf_;
    QPainter* pintor_;
    QFont texto_;
    QFont negrito_;
    QFont titulo_;
    double largura_ = 0;
    double altura_ = 0;
    double linha_ = 0;
    double rodape_ = 0;
    double y_ = 0;
    int pagina_ = 1;
    int total_ = 1;
};

void Escreve(const ConteudoRelatorio& conteudo, const fs::path& arquivo) {
    QPdfWriter pdf(QDeCaminho(arquivo));
    pdf.setCreator(QStringLiteral("Quenvara"));
    pdf.setTitle(QStringLiteral("Relatório de erros"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    Paginador contagem(pdf, nullptr);
    contagem.Percorre(conteudo, 0);
    QPainter pintor;
    if (!pintor.begin(&pdf)) {
        LancaFalhaArquivo("gravar", arquivo, std::make_error_code(std::errc::io_error));
    }
    Paginador(pdf, &pintor).Percorre(conteudo, contagem.Paginas());
    // The writer says nothing of a write that failed: a file left empty tells it.
    std::error_code erro;
    // Ending the painter finishes the document, so it comes before the size is read. A size that
    // cannot be read comes back as the largest value, not 0, hence the test of erro as well.
    if (!pintor.end() || fs::file_size(arquivo, erro) == 0 || erro) {
        LancaFalhaArquivo("gravar", arquivo,
                          erro ? erro : std::make_error_code(std::errc::io_error));
    }
}

}  // namespace

void GravaRelatorioPdf(const ConteudoRelatorio& conteudo, const fs::path& destino) {
    // Escreve reports a failure under the partial path it was given; the outer call puts it under
    // destino.
    FalhasEmNomeDe(destino, [&] {
        GravaSubstituindo(destino, ".quenvara-pdf-",
                          [&](const fs::path& parcial) { Escreve(conteudo, parcial); });
    });
}

}  // namespace quenvara
