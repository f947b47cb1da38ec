// The heap allocations that one thread makes while it is watched, each with the call stack that asked for it.
#include "vst3/AllocationLog.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

// glibc's own allocator behind the public names, which this program replaces to watch them.
extern "C" void* __libc_malloc (std::size_t size);
extern "C" void* __libc_calloc (std::size_t count, std::size_t size);
extern "C" void* __libc_realloc (void* block, std::size_t size);
// aligned_alloc and posix_memalign below both forward to __libc_memalign.
extern "C" void* __libc_memalign (std::size_t alignment, std::size_t size);

namespace
{
// These bounds size the fixed store: at most 4096 allocations keep a stack, each of up to 24
// frames. Allocations past that are still counted.
constexpr int maxStacks = 4096;
constexpr int maxDepth = 24;

// The store is plain arrays rather than containers, because record runs inside malloc and must not
// allocate to keep a stack.
struct Stack
{
    void* frames[maxDepth];
    int depth;
};

// Written only by the watched thread, read once it has stopped.
Stack stacks[maxStacks];
// The counter is incremented for every watched allocation, even past maxStacks, so count() can
// exceed the number of stacks kept.
std::atomic<std::size_t> allocationsSeen{ 0 };

// Plain thread-local flags without constructors: safe in any allocation, even while a thread starts.
thread_local bool watchingThisThread = false;
// This is a re-entrancy guard: while record runs, a nested allocation on the same thread is
// neither counted nor kept.
thread_local bool recording = false;

void record()
{
    if (!watchingThisThread || recording)
        return;

    // backtrace may allocate the first time it runs; that allocation is not the watched code's.
    recording = true;
    // The post-increment gives each allocation its own slot, so the first watched allocation
    // writes stacks[0].
    const auto index = allocationsSeen++;

    if (index < (std::size_t) maxStacks)
        stacks[index].depth = backtrace (stacks[index].frames, maxDepth);

    recording = false;
}

/** The function symbols of one module, from its symbol table (or its dynamic one when stripped). */
class ModuleSymbols
{
public:
    // The whole file is read and parsed as 64-bit ELF. A file that is too short or lacks the ELF
    // magic leaves the list empty, so every lookup gives "?".
    explicit ModuleSymbols (const char* path)
    {
        std::ifstream file (path, std::ios::binary);
        const std::vector<char> image ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());

        if (image.size() < sizeof (Elf64_Ehdr) || std::memcmp (image.data(), ELFMAG, SELFMAG) != 0)
            return;

        const auto& header = *reinterpret_cast<const Elf64_Ehdr*> (image.data());
        const auto* sections = reinterpret_cast<const Elf64_Shdr*> (image.data() + header.e_shoff);

        // The full symbol table is tried first. The dynamic one is read only if no functions were
        // found, because the inner loop stops once functions is non-empty.
        for (const auto wanted : { SHT_SYMTAB, SHT_DYNSYM })
        {
            for (int i = 0; i < header.e_shnum && functions.empty(); ++i)
            {
                if (sections[i].sh_type != (Elf64_Word) wanted)
                    continue;

                const auto* symbols = reinterpret_cast<const Elf64_Sym*> (image.data() + sections[i].sh_offset);
                const auto* names = image.data() + sections[sections[i].sh_link].sh_offset;

                // Only function symbols with a nonzero address are kept. A zero size becomes one
                // byte, so the symbol still covers its start address.
                for (size_t s = 0; s < sections[i].sh_size / sizeof (Elf64_Sym); ++s)
                    if (ELF64_ST_TYPE (symbols[s].st_info) == STT_FUNC && symbols[s].st_value != 0)
                        functions.push_back ({ symbols[s].st_value,
                                               symbols[s].st_value + std::max<Elf64_Xword> (symbols[s].st_size, 1),
                                               names + symbols[s].st_name });
            }
        }

        // The list is sorted by start address so that nameAt can binary-search it.
        std::sort (functions.begin(), functions.end(), [] (auto& a, auto& b) { return a.start < b.start; });
    }

    std::string nameAt (std::uintptr_t offset) const
    {
        // The candidate is the last function starting at or before offset, and offset must fall
        // before its end. For example, with functions at 0x100–0x180 and 0x200–0x240, offset 0x1a0
        // gives "?".
        auto after = std::upper_bound (functions.begin(), functions.end(), offset,
                                       [] (std::uintptr_t o, const Function& f) { return o < f.start; });

        if (after == functions.begin() || offset >= std::prev (after)->end)
            return "?";

        const auto& mangled = std::prev (after)->name;
        int status = 0;
        std::unique_ptr<char, decltype (&std::free)> demangled (
            abi::__cxa_demangle (mangled.c_str(), nullptr, nullptr, &status), &std::free);
        // When demangling fails, as for unmangled C names, the raw symbol name is returned.
        return status == 0 ? demangled.get() : mangled;
    }

private:
    struct Function
    {
        std::uintptr_t start, end;
        std::string name;
    };

    std::vector<Function> functions;
};

bool isAllocationFunction (const std::string& name)
{
    // This matches the allocator entry points, every operator new overload by prefix, and record
    // itself, which sits innermost on every kept stack.
    return name == "malloc" || name == "calloc" || name == "realloc" || name == "aligned_alloc"
           || name == "posix_memalign" || name == "memalign" || name.rfind ("operator new", 0) == 0
           || name.find ("record()") != std::string::npos;
}
} // namespace

// Every malloc in the process, on any thread, passes through record, which ignores threads that
// are not watched.
extern "C" void* malloc (std::size_t size)
{
    record();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size)
{
    record();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* block, std::size_t size)
{
    record();
    return __libc_realloc (block, size);
}

extern "C" void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    record();
    return __libc_memalign (alignment, size);
}

extern "C" int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    record();

    // An alignment that is not a power-of-two multiple of sizeof(void*) is refused before any
    // allocation. For example, 24 is a multiple of 8 but fails the power-of-two test.
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL

    *result = __libc_memalign (alignment, size);
    // A null result counts as success only when size is 0.
    return *result != nullptr || size == 0 ? 0 : 12; // ENOMEM
}

AllocationLog::AllocationLog()
{
    // Loads what backtrace needs now, outside the watch.
    void* frame[1];
    // The first call of backtrace may allocate, so calling it here keeps that allocation out of
    // the log.
    backtrace (frame, 1);

    // Resetting this shared counter is why only one log may live at a time: a second log would
    // restart the count and overwrite the first's stacks.
    allocationsSeen = 0;
    watchingThisThread = true;
}

AllocationLog::~AllocationLog()
{
    // Neither the count nor the kept stacks are cleared here. The next constructor resets the
    // count.
    watchingThisThread = false;
}

std::size_t AllocationLog::count() const
{
    return allocationsSeen;
}

std::vector<std::vector<AllocationLog::Frame>> AllocationLog::getStacks() const
{
    const auto wasWatching = watchingThisThread;
    // Watching is paused while stacks are resolved, since reading symbol files and building names
    // allocate on this very thread. The previous state is restored before returning.
    watchingThisThread = false;

    // Read once per module for the life of the program.
    static std::map<std::string, ModuleSymbols> modules;
    Dl_info self{};
    // The address of record locates this program's own module. Its load base is compared with each
    // frame's module to set inHostProgram.
    dladdr (reinterpret_cast<void*> (&record), &self);

    std::vector<std::vector<Frame>> result;

    // Only the first maxStacks allocations have stacks, so the loop stops at the smaller of the
    // count and the array size.
    for (std::size_t i = 0; i < std::min<std::size_t> (allocationsSeen, maxStacks); ++i)
    {
        std::vector<Frame> frames;

        for (int f = 0; f < stacks[i].depth; ++f)
        {
            Dl_info info{};

            if (dladdr (stacks[i].frames[f], &info) == 0 || info.dli_fname == nullptr)
            {
                frames.push_back ({ "?", false });
                continue;
            }

            auto module = modules.find (info.dli_fname);

            // Each module's symbols are parsed once and cached in the static map for every later
            // call.
            if (module == modules.end())
                module = modules.emplace (info.dli_fname, ModuleSymbols (info.dli_fname)).first;

            // A return address lies just after its call.
            const auto offset = reinterpret_cast<std::uintptr_t> (stacks[i].frames[f])
                                - reinterpret_cast<std::uintptr_t> (info.dli_fbase) - 1;
            const auto name = module->second.nameAt (offset);

            // Leading allocator frames, including record, are dropped only until the first other
            // frame, so each stack starts at the allocator's caller.
            if (frames.empty() && isAllocationFunction (name))
                continue;

            frames.push_back ({ name, info.dli_fbase == self.dli_fbase });
        }

        result.push_back (std::move (frames));
    }

    watchingThisThread = wasWatching;
    return result;
}
