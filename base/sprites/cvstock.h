// The rules shared by the bitmap stock and the sprite stock: objects loaded once by
// name and load flags and shared with reference counts; objects made by code
// registered without a name; copy on write; purge; and the cache mode, in which
// named objects wait at count 0 until a purge instead of being deleted.
#pragma once

#include "base/filesys/cvfilesys.h"
#include "base/libc/cverror.h"
#include "base/libc/listof.h"

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

// One stocked object's key and count. Entry i of a stock belongs to object i.
struct CVSTOCKENTRY {
    CVSTOCKENTRY() = default;
    ~CVSTOCKENTRY() { std::free(pName); }
    CVSTOCKENTRY(const CVSTOCKENTRY&) = delete;
    CVSTOCKENTRY& operator=(const CVSTOCKENTRY&) = delete;

    wchar_t* pName = nullptr;  // owned (malloc); null for an anonymous entry
    uint32_t Flags = 0;        // the load flags of the request
    int32_t nRefCount = 0;     // references handed out and not yet released
};

// Where the stock listings of the debug keys (F2, F3) write their lines, one call
// per line. This is the seam to the debug console: its stock dumps clear the
// console text, purge the stock and pass CvConsolePrint here.
using CVSTOCKPRINT = void (*)(const wchar_t* line);

namespace cvstock {

// A new copy (malloc) of a name.
wchar_t* DupName(const wchar_t* name);
// Equal without regard to the case of A-Z.
bool SameName(const wchar_t* a, const wchar_t* b);
// The rest of an open file (from its position to its end), read in pieces through
// its file system: the length a store claims is not trusted for one allocation.
std::vector<uint8_t> ReadRest(CVFILESYS* fileSys, CVFILE* file);
// A name as a listing shows it: its low bytes, or "(null)".
std::string ListName(const wchar_t* name);
// Hands one narrow line of a listing to the print sink, each byte widened.
void PrintLine(CVSTOCKPRINT print, const std::string& line);

}  // namespace cvstock

template <typename T>
class CVSTOCK {
public:
    CVSTOCK() = default;
    // Deletes every entry and then every object still held, whatever the counts.
    virtual ~CVSTOCK()
    {
        held_ -= Objects.Count();
        Entries.RemoveAll();
        Objects.RemoveAll();
    }
    CVSTOCK(const CVSTOCK&) = delete;
    CVSTOCK& operator=(const CVSTOCK&) = delete;

    // Binds the stock to the file system it reads through; cache mode off.
    void Init(CVFILESYS* fileSys)
    {
        pFileSys = fileSys;
        CacheMode = 0;
    }

    // Index of the first named entry whose name equals name (without regard to
    // case) and whose flags equal flags; -1 when there is none.
    int Find(const wchar_t* name, uint32_t flags) const
    {
        if (!name) return -1;
        for (int i = 0; i < Entries.Count(); ++i) {
            const CVSTOCKENTRY* e = Entries[i];
            if (e->Flags == flags && e->pName && cvstock::SameName(e->pName, name)) return i;
        }
        return -1;
    }

    // The object of (name, flags) with one more reference; loaded and registered
    // with count 1 when the stock does not have it yet. A missing file, and a file
    // that does not decode (refused), is the missing-file report naming it when
    // fatalIfMissing is set, else null (LastLoadRefused() tells the two apart).
    // Nothing is registered for either.
    T* Load(const wchar_t* name, uint32_t flags, int fatalIfMissing)
    {
        CV_ASSERT(name);
        int found = Find(name, flags);
        if (found >= 0) {
            ++Entries[found]->nRefCount;
            return Objects[found];
        }
        CV_ASSERT(pFileSys);
        lastRefused_ = false;
        CVFILE* file = pFileSys->Open(name);
        if (!file) {
            if (fatalIfMissing) CvFatalFileError(name);
            return nullptr;
        }
        T* object = nullptr;
        {
            OpenFile guard{pFileSys, file};  // closed also when a fatal report unwinds (tests)
            object = Decode(file, flags);
        }
        if (!object) {
            if (fatalIfMissing) CvFatalFileError(name);
            lastRefused_ = true;
            return nullptr;
        }
        CVSTOCKENTRY* entry = new CVSTOCKENTRY;
        entry->pName = cvstock::DupName(name);
        entry->Flags = flags;
        entry->nRefCount = 1;
        Objects.Add(object);
        Entries.Add(entry);
        ++held_;
        return object;
    }

    // Gives back one reference. An object the stock does not hold is deleted at
    // once; a stocked one goes with its entry when its count reaches 0, unless the
    // cache mode keeps it (named, and the name does not begin with '@').
    void Release(T* object)
    {
        if (!object) return;
        int i = IndexOf(object);
        if (i < 0) {
            delete object;
            return;
        }
        CVSTOCKENTRY* entry = Entries[i];
        if (--entry->nRefCount != 0) return;
        if (CacheMode && entry->pName && entry->pName[0] != L'@') return;
        Remove(i);
    }

    // Registers an object made by code under an anonymous entry with count 1: the
    // stock owns it, the caller holds its one reference.
    void Add(T* object)
    {
        CVSTOCKENTRY* entry = new CVSTOCKENTRY;
        entry->nRefCount = 1;
        Objects.Add(object);
        Entries.Add(entry);
        ++held_;
    }

    // One more reference to a stocked object; anything else stays unchanged.
    void AddRef(T* object)
    {
        int i = IndexOf(object);
        if (i >= 0) ++Entries[i]->nRefCount;
    }

    // Copy on write: answers an object that the caller alone holds. A stocked
    // object loses its name (no later Load finds it); when others hold it too, the
    // caller's reference moves to an unregistered copy, which its Release deletes.
    T* MakeUnique(T* object)
    {
        int i = IndexOf(object);
        if (i < 0) return object;
        CVSTOCKENTRY* entry = Entries[i];
        std::free(entry->pName);
        entry->pName = nullptr;
        if (entry->nRefCount == 1) return object;
        --entry->nRefCount;
        return Copy(object);
    }

    // Deletes every entry at count 0 with its object; the others keep their order.
    void Purge()
    {
        for (int i = 0; i < Entries.Count();) {
            if (Entries[i]->nRefCount == 0) {
                Remove(i);
            } else {
                ++i;
            }
        }
    }

    // In cache mode, loads (name, flags) when it is not stocked (fatal when
    // missing) and releases it at once, so that it waits at count 0.
    void Preload(const wchar_t* name, uint32_t flags)
    {
        if (!CacheMode) return;
        if (Find(name, flags) >= 0) return;
        Release(Load(name, flags, 1));
    }

    // How many objects all stocks of this kind hold together: what they registered
    // and have not deleted yet. It shows that deleting a stock lets go of everything.
    static int HeldObjects() { return held_; }

    // Whether the last Load that found no object in the stock opened its file and
    // refused it (false when the file was missing, or the load succeeded).
    bool LastLoadRefused() const { return lastRefused_; }

    // Index of the object in the stock, -1 when it is not there.
    int IndexOf(const T* object) const
    {
        for (int i = 0; i < Objects.Count(); ++i) {
            if (Objects[i] == object) return i;
        }
        return -1;
    }

    CVFILESYS* pFileSys = nullptr;   // not owned
    LISTOF<T*> Objects;              // owning
    LISTOF<CVSTOCKENTRY*> Entries;   // owning, index-parallel to Objects
    int CacheMode = 0;

protected:
    // Decodes an open file into a new object, or answers null.
    virtual T* Decode(CVFILE* file, uint32_t flags) = 0;
    // The copy of copy on write.
    virtual T* Copy(T* object) = 0;

private:
    struct OpenFile {
        CVFILESYS* fileSys;
        CVFILE* file;
        ~OpenFile() { fileSys->Close(file); }
    };

    // Takes entry i and its object out of the lists before deleting them, so that
    // a destructor that releases into another stock finds consistent lists.
    void Remove(int i)
    {
        T* object = Objects[i];
        CVSTOCKENTRY* entry = Entries[i];
        Objects.Remove(object);
        Entries.Remove(entry);
        --held_;
        delete entry;
        delete object;
    }

    inline static int held_ = 0;
    bool lastRefused_ = false;
};
