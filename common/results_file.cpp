#include "common/results_file.h"

#include "common/items.h"
#include "common/text_file.h"

namespace kx {

std::optional<std::vector<EventResult>> readResultsFile(const QString& path, int maxLines, ReadFailure* failure) {
    const auto lines = readLines(path, failure);
    if (!lines) return std::nullopt;
    const qsizetype count = std::min<qsizetype>(lines->size(), std::max(maxLines, 0));
    std::vector<EventResult> results;
    results.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        QString item;
        ItemReader(lines->at(i)).readText(item);
        results.push_back(item);
    }
    return results;
}

bool writeResultsFile(const QString& path, std::span<const EventResult> results) {
    QStringList lines;
    lines.reserve(qsizetype(results.size()));
    for (const EventResult& result : results) {
        std::optional<QString> line = itemLineFor(result, ItemForm::Bare);
        if (!line) return false;
        lines.append(std::move(*line));
    }
    return writeLines(path, lines);
}

}  // namespace kx
