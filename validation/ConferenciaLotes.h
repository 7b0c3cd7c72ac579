// The batches of a record file read, split and checked on the calling thread and, when the
// machine has a processor to spare, on a second thread, and taken back in file order.
//
// Each batch is read and split in its turn (one thread at a time, in file order) and then
// checked at once by the thread that split it, while the other thread reads, splits and checks
// the next one. The calling thread takes the batches in file order (so the questions, the
// messages and the progress reach the user there, line by line) and works on batches itself
// while the next one is not ready. The batches in flight are few and reused, so memory stays
// bounded however large the file is.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "validation/LotesLinhas.h"

namespace quenvara {

class ConferenciaLotes {
  public:
    // Checks a batch just split; each thread has its own. It raises nothing: what kept it from
    // finishing goes into the batch.
    using Conferencia = std::function<void(LoteLinhas&)>;

    // `doChamador` checks on the calling thread; `doAjudante`, when given, on a second thread,
    // started here (without it, or when no thread can be started, the calling thread does
    // everything).
    ConferenciaLotes(DivisorLotes& divisor, Conferencia doChamador, Conferencia doAjudante,
                     std::size_t qtdLotes = 4);
    // Stops the second thread, also midway through the file; what it checked past the last
    // batch taken is dropped.
    ~ConferenciaLotes();
    ConferenciaLotes(const ConferenciaLotes&) = delete;
    ConferenciaLotes& operator=(const ConferenciaLotes&) = delete;

    // The next batch in file order, split and checked, waiting for it or working on it when
    // needed; valid until the next call. After the batch marked `ultimo` there is none.
    const LoteLinhas& Proximo();

    // Whether a second thread works on the batches.
    bool EmDuasThreads() const { return ajudante_.joinable(); }

  private:
    // Whether a batch may be claimed for filling now (with the lock held).
    bool PodePreencher() const;
    // Fills and checks the next batch, the lock held on entry and on return.
    void Trabalha(std::unique_lock<std::mutex>& trava, const Conferencia& confere);
    // The second thread.
    void Ajuda();

    DivisorLotes& divisor_;
    Conferencia doChamador_;
    Conferencia doAjudante_;
    std::vector<std::unique_ptr<LoteLinhas>> lotes_;  // used in turn, as a ring
    std::vector<char> conferido_;                     // per place in the ring
    std::mutex mutex_;
    std::condition_variable mudou_;
    // Counts of batches since the start; batch n lives in lotes_[n % size].
    std::uint64_t iniciados_ = 0;  // claimed for filling
    std::uint64_t entregues_ = 0;  // given by Proximo
    std::uint64_t liberados_ = 0;  // given back: all given but the one last given
    bool preenchendo_ = false;     // a thread is reading and splitting
    bool fimLido_ = false;         // the batch marked `ultimo` has been filled
    bool parar_ = false;
    std::thread ajudante_;
};

}  // namespace quenvara
