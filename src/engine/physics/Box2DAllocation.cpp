// The physics library's memory. Box2D takes every block through b2Alloc_Default and never checks
// what it gets: a block malloc could not give is written to, and the program dies of a segmentation
// fault. Box2D calls these two functions through the dynamic linker, so the program's definitions
// here are the ones it uses. A failed allocation follows the rule of operator new instead: the
// installed new-handler is called (while the game loads, it ends the program with a message that
// names the save) and the allocation is tried again; without a handler the program ends with a
// message, as an uncaught std::bad_alloc would end it.
#include <box2d/b2_settings.h>

#include <cstdio>
#include <cstdlib>
#include <new>

void* b2Alloc_Default(int32 size) {
    for (;;) {
        if (void* block = std::malloc(static_cast<std::size_t>(size))) return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) {
            std::fputs("tarnbolt: the physics engine ran out of memory\n", stderr);
            std::abort();
        }
        handler();
    }
}

void b2Free_Default(void* mem) { std::free(mem); }
