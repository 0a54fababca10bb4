/*
 * Passes files between the game and the web page's user. A download is handed over within the
 * call, but a pick finishes later: PickInto only opens the chooser, the page's callback stores the
 * file and leaves its path on Module, and TakePicked collects that path once. Outside the web
 * build each function reports that nothing is available.
 */
#include "platform/FileExchange.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// In node (the web build's tests) there is no page: both do nothing and say so.
// clang-format off
EM_JS(int, DownloadFromPage, (const char* name, const unsigned char* bytes, int size), {
    if (typeof document === 'undefined') return 0;
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'text/plain' });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    return 1;
});

EM_JS(int, PickFileFromPage, (const char* folderText, const char* extensionText), {
    if (typeof document === 'undefined') return 0;
    var folder = UTF8ToString(folderText);
    var extension = UTF8ToString(extensionText);
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = extension + ',text/plain';
    input.onchange = function () {
        var file = input.files && input.files[0];
        if (!file) return;
        file.arrayBuffer().then(function (buffer) {
            // With extension ".txt", "my save.md" becomes "picked-my_save.md.txt"; slashes are
            // replaced too, so the name adds no subfolder.
            var name = 'picked-' + file.name.replace(/[^A-Za-z0-9._-]/g, '_');
            if (!name.endsWith(extension)) name += extension;
            FS.mkdirTree(folder);
            FS.writeFile(folder + '/' + name, new Uint8Array(buffer));
            // Set only after the file is written, so whoever takes the path finds the contents
            // there. A second pick replaces a path not yet taken.
            Module['tarnboltPicked'] = folder + '/' + name;
            if (Module['tarnboltSync']) Module['tarnboltSync']();
        });
    };
    input.click();
    return 1;
});
// The length in UTF-8 of the picked file's path, without its terminating zero; -1 while none came.
EM_JS(int, PickedPathLength, (), {
    if (typeof Module['tarnboltPicked'] !== 'string') return -1;
    return lengthBytesUTF8(Module['tarnboltPicked']);
});

EM_JS(void, TakePickedPathInto, (char* into, int size), {
    stringToUTF8(Module['tarnboltPicked'], into, size);
    Module['tarnboltPicked'] = undefined;
});
// clang-format on
#endif

namespace Engine::FileExchange {

#ifdef __EMSCRIPTEN__

bool Available() { return true; }

// The bytes are copied into the blob before this returns. True means the download was started, not
// that it was saved.
bool OfferDownload(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    return DownloadFromPage(fileName.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
}

// True means the chooser was asked for; if the user picks nothing, TakePicked stays empty.
bool PickInto(const std::string& folder, const std::string& extension) {
    return PickFileFromPage(folder.c_str(), extension.c_str()) != 0;
}

std::optional<std::string> TakePicked() {
    const int length = PickedPathLength();
    if (length < 0) return std::nullopt;
    // One byte more for the terminating zero that stringToUTF8 writes: a 20-byte path needs 21,
    // and the resize drops the zero again.
    std::string path(static_cast<std::size_t>(length) + 1, '\0');
    TakePickedPathInto(path.data(), length + 1);
    path.resize(static_cast<std::size_t>(length));
    return path;
}

#else

bool Available() { return false; }
bool OfferDownload(const std::string&, std::span<const std::uint8_t>) { return false; }
bool PickInto(const std::string&, const std::string&) { return false; }
std::optional<std::string> TakePicked() { return std::nullopt; }

#endif

}  // namespace Engine::FileExchange
