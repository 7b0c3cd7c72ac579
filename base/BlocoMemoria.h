// Large blocks of memory for the stores that hold a whole record file. Where the system offers
// it, a block is backed by large pages: filling a few hundred megabytes then costs a page fault
// per 2 MiB instead of one per 4 KiB, which is a good part of a load's time otherwise.
#pragma once

#include <cstddef>
#include <memory>

namespace quenvara {

struct LiberaBlocoMemoria {
    std::size_t tamanho = 0;  // of the mapping; 0 for a block from new[]
    void operator()(char* bloco) const;
};

using BlocoMemoria = std::unique_ptr<char[], LiberaBlocoMemoria>;

// A block of `tamanho` bytes (not cleared); raises std::bad_alloc when there is no memory.
BlocoMemoria AlocaBlocoMemoria(std::size_t tamanho);

}  // namespace quenvara
