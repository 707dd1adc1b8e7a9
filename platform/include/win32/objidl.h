// Data transfer between COM objects: the data object with its format and
// storage-medium records.
#pragma once

#include "unknwn.h"

// Declares the COM data-transfer and file-persistence interfaces. A FORMATETC says which data is
// wanted: its clipboard format, aspect and acceptable media. An STGMEDIUM carries the data back in
// the one medium its tymed names, and IDataObject exchanges the two. IPersistFile loads and saves
// an object by a wide OLECHAR file name. Each interface is paired with its IID through an IidOf
// specialization.
typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

// Storage access modes of IPersistFile::Load.
#define STGM_READ 0x00000000L
// STGM_READ is 0, so read-only access is simply the absence of these bits.
#define STGM_WRITE 0x00000001L
#define STGM_READWRITE 0x00000002L

typedef WORD CLIPFORMAT;
struct IStream;
struct IStorage;
struct IEnumFORMATETC;
struct IEnumSTATDATA;
struct IAdviseSink;
struct DVTARGETDEVICE;

// Each aspect is a single bit, so they can be combined in FORMATETC::dwAspect.
typedef enum tagDVASPECT {
    DVASPECT_CONTENT = 1,
    DVASPECT_THUMBNAIL = 2,
    DVASPECT_ICON = 4,
    DVASPECT_DOCPRINT = 8,
} DVASPECT;

// Each medium is a single bit, so a FORMATETC can accept several media at once: TYMED_HGLOBAL |
// TYMED_ISTREAM is 5. An STGMEDIUM names just the one it holds.
typedef enum tagTYMED {
    TYMED_NULL = 0,
    TYMED_HGLOBAL = 1,
    TYMED_FILE = 2,
    TYMED_ISTREAM = 4,
    TYMED_ISTORAGE = 8,
    TYMED_GDI = 16,
    TYMED_MFPICT = 32,
    TYMED_ENHMF = 64,
} TYMED;

typedef struct tagFORMATETC {
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
} FORMATETC, *LPFORMATETC;

typedef struct tagSTGMEDIUM {
    DWORD tymed;
    // Only the member matching tymed is valid, for example hGlobal with TYMED_HGLOBAL or pstm with
    // TYMED_ISTREAM.
    union {
        HBITMAP hBitmap;
        HGLOBAL hGlobal;
        LPWSTR lpszFileName;
        IStream* pstm;
        IStorage* pstg;
    };
    IUnknown* pUnkForRelease;  // when set, releasing the medium releases this instead
} STGMEDIUM, *LPSTGMEDIUM;

struct IDataObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) = 0;
    // Under the COM rule, a TRUE release hands ownership of the medium to the object.
    virtual HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium,
                                              BOOL release) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                              DWORD* connection) = 0;
    virtual HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** out) = 0;

protected:
    // The protected destructor makes deleting through an IDataObject pointer fail to compile, so
    // lifetime goes through IUnknown.
    ~IDataObject() = default;
};
typedef IDataObject* LPDATAOBJECT;

extern "C" const IID IID_IDataObject;

// Lets generic code find the IID to query from the interface type alone.
template <>
inline const IID& IidOf<IDataObject>() { return IID_IDataObject; }

// Objects kept in files.
struct IPersist : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) = 0;

protected:
    ~IPersist() = default;
};

struct IPersistFile : IPersist {
    virtual HRESULT STDMETHODCALLTYPE IsDirty() = 0;
    virtual HRESULT STDMETHODCALLTYPE Load(LPCOLESTR file, DWORD mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(LPCOLESTR file, BOOL remember) = 0;
    virtual HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR file) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* file) = 0;

protected:
    ~IPersistFile() = default;
};
typedef IPersistFile* LPPERSISTFILE;

extern "C" const IID IID_IPersist;
extern "C" const IID IID_IPersistFile;

template <>
inline const IID& IidOf<IPersist>() { return IID_IPersist; }
template <>
inline const IID& IidOf<IPersistFile>() { return IID_IPersistFile; }
