// The answers the user gave to the question about a line without all 24 fields, kept by the
// line's fingerprint (LoteLinhas::Impressao), so that the load that follows a change of the file
// by another program can give them again to the lines it meets unchanged instead of asking.
// A multiset: two identical lines answered Yes answer two such lines of that load, and a third
// one is asked.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

namespace quenvara {

class RespostasLinhasCurtas {
  public:
    // One answer more for a line of fingerprint `impressao`: true for Yes (the line was skipped),
    // false for No (the reading stopped there).
    void Guarda(std::uint64_t impressao, bool ignora);

    // The answers of a load: each of `impressoes` (the short lines' fingerprints, in file
    // order) was answered Yes, but the last one No when the user stopped the reading there.
    void GuardaCarga(std::span<const std::uint64_t> impressoes, bool interrompido);

    // Every answer not taken yet of `outras`, kept here as well.
    void GuardaRestantes(const RespostasLinhasCurtas& outras);

    // An answer kept for a line of fingerprint `impressao`, taken so that it answers one line
    // only: the Yes first, then a No (the No ended the reading that gave it); nothing when no
    // answer for it is left.
    std::optional<bool> Toma(std::uint64_t impressao);

    bool Vazia() const { return respostas_.empty(); }

  private:
    struct Respostas {
        std::int64_t sim = 0;
        std::int64_t nao = 0;
    };
    std::unordered_map<std::uint64_t, Respostas> respostas_;
};

}  // namespace quenvara
