// The report of a checked file as a PDF to hand on: A4 pages with a title, the record file's
// name, the date and time, the totals, the tables given (the summary, where there is one, then
// every error row), and each page's number.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace quenvara {

// A table of the report, read row by row as it is drawn (a million rows cost no memory).
struct TabelaRelatorio {
    QString titulo;
    QStringList cabecalhos;
    std::vector<double> larguras;  // each column's share of the line, summing to 1
    std::int64_t qtdLinhas = 0;
    std::function<QStringList(std::int64_t linha)> linha;  // rows 0 to qtdLinhas - 1
};

struct ConteudoRelatorio {
    QString arquivo;     // the record file's full name
    QString quando;      // date and time of the report
    QStringList totais;  // lines such as "Registros: 13"
    std::vector<TabelaRelatorio> tabelas;
};

// Writes the report into `destino`, which appears only when complete; a failure names
// `destino` and its reason.
void GravaRelatorioPdf(const ConteudoRelatorio& conteudo, const std::filesystem::path& destino);

}  // namespace quenvara
