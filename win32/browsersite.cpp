/*
 * Hosts the WebBrowser control as an in-place OLE object in a given window. Create() makes the
 * control, hands it a Site as its container and activates it; during activation the control calls
 * back into the Site for its window and rectangle. After that, navigate() and setPlace() speak to
 * the control directly. COM must already be initialised on the calling thread, or Create() gets no
 * objects and returns null.
 */
#include "win32/browsersite.h"

#include <ole2.h>
#include <oleidl.h>

namespace lanterna::win32 {

namespace {

// The HTML document object of the system's HTML engine; the WebBrowser
// control itself is made even where that engine is missing, and then shows
// nothing, so the engine is asked for first.
const CLSID HtmlDocumentClass{
    0x25336920, 0x03F9, 0x11CF, {0x8F, 0xD0, 0x00, 0xAA, 0x00, 0x68, 0x6F, 0x13}};

// Makes a real document object and drops it at once, so the answer rests on the engine actually
// starting.
bool HtmlEngineInstalled()
{
    IUnknown* document = nullptr;
    if (FAILED(CoCreateInstance(HtmlDocumentClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&document))))
        return false;
    document->Release();
    return true;
}

std::wstring Wide(const std::string& text)
{
    // A length of -1 makes the count include the final zero: "abc" gives 4. The result therefore
    // carries that zero inside its size, which does no harm as long as it is read through c_str().
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    return wide;
}

} // namespace

// The container side: a client site, an in-place site and its frame.
class EmbeddedBrowser::Site final : public IOleClientSite,
                                    public IOleInPlaceSite,
                                    public IOleInPlaceFrame {
public:
    Site(HWND parent, RECT place)
        : parent_(parent)
        , place_(place)
    {
    }
    void setPlace(RECT place) { place_ = place; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        // IUnknown is reachable through several bases, but COM compares objects by that pointer,
        // so it must come from the same base each time. Each cast matters: the bases lie at
        // different addresses, and a plain `this` would hand out the wrong method table.
        if (id == IID_IUnknown || id == IID_IOleClientSite)
            *out = static_cast<IOleClientSite*>(this);
        else if (id == IID_IOleWindow || id == IID_IOleInPlaceSite)
            *out = static_cast<IOleInPlaceSite*>(this);
        else if (id == IID_IOleInPlaceFrame || id == IID_IOleInPlaceUIWindow)
            *out = static_cast<IOleInPlaceFrame*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied first because no member may be read after `delete this`.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override
    {
        *out = parent_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    // Called by the control while it activates. The Site is its own frame, and the null document
    // window says that there is no separate one between frame and control.
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame,
                                               IOleInPlaceUIWindow** document, LPRECT position,
                                               LPRECT clip, LPOLEINPLACEFRAMEINFO info) override
    {
        *frame = this;
        // The frame pointer is handed out without QueryInterface, so its reference is counted by
        // hand; the control will release it.
        AddRef();
        *document = nullptr;
        *position = place_;
        *clip = place_;
        info->fMDIApp = FALSE;
        info->hwndFrame = parent_;
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

    // IOleInPlaceUIWindow
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override
    {
        return S_OK;
    }

    // IOleInPlaceFrame
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE tells the control that the frame has not used the key.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

private:
    HWND parent_;
    RECT place_;
    // Starts at 1 for the EmbeddedBrowser that made it, which gives this reference back in its
    // destructor. The control adds its own, so the Site is never deleted directly.
    ULONG references_ = 1;
};

EmbeddedBrowser* EmbeddedBrowser::Create(HWND parent, RECT place)
{
    if (!HtmlEngineInstalled())
        return nullptr;
    auto* made = new EmbeddedBrowser;
    made->site_ = new Site(parent, place);
    // The chain stops at the first failure and its order matters: the site has to be set before
    // the activation, which asks it for the parent window and the place. IWebBrowser2 is fetched
    // last, so a finished object has all three pointers.
    const bool ready =
        SUCCEEDED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                   reinterpret_cast<void**>(&made->object_)))
        && SUCCEEDED(made->object_->SetClientSite(made->site_))
        && SUCCEEDED(made->object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, made->site_, 0,
                                           parent, &place))
        && SUCCEEDED(made->object_->QueryInterface(IID_IWebBrowser2,
                                                   reinterpret_cast<void**>(&made->browser_)));
    if (!ready) {
        // The destructor tests each pointer, so it can also take down an object that got only part
        // of the way. This relies on the members starting as null.
        delete made;
        return nullptr;
    }
    made->setPlace(place);
    return made;
}

EmbeddedBrowser::~EmbeddedBrowser()
{
    if (browser_)
        browser_->Release();
    if (object_) {
        // The control is closed while its site is still there to answer it. Clearing the site then
        // makes the control let go of it, and only after that does the browser give up its own
        // reference.
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
        object_->Release();
    }
    if (site_)
        site_->Release();
}

bool EmbeddedBrowser::navigate(const std::string& address)
{
    BSTR url = SysAllocString(Wide(address).c_str());
    // One empty variant stands for all four optional arguments: flags, target frame, post data and
    // headers.
    VARIANT none;
    VariantInit(&none);
    const HRESULT result = browser_->Navigate(url, &none, &none, &none, &none);
    SysFreeString(url);
    // Success means that the control took the request; the page loads later and may still fail.
    return SUCCEEDED(result);
}

void EmbeddedBrowser::setPlace(RECT place)
{
    // The Site is told first, so that a later GetWindowContext() gives the same rectangle. The
    // control gets it as both position and clip, so no part of it is cut off.
    site_->setPlace(place);
    IOleInPlaceObject* inPlace = nullptr;
    if (SUCCEEDED(
            object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
        inPlace->SetObjectRects(&place, &place);
        inPlace->Release();
    }
}

} // namespace lanterna::win32
