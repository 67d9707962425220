// The Junctra local tools through COM automation on Windows (late bound: the library's classes
// by their ProgIDs, its operations by name); nothing elsewhere.

#include "IFerramentasJunctra.h"

#ifdef Q_OS_WIN

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <initializer_list>
#include <vector>

namespace {

// Reaches a COM library through IDispatch and presents it as plain text operations that return a
// Resultado. The public methods pick one of two wrapped objects, each made on first use, and
// Chamar creates the COM instance, looks the operation up by name, invokes it and converts the
// result to text. COM is initialised by the outer object, which must therefore outlive both
// wrappers and be used and destroyed on the thread that built it. On other platforms the factory
// gives no object.
QString Hresult(HRESULT hr)
{
    return QStringLiteral("0x%1").arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'));
}

// One object of the library, called by method name with text arguments.
class TObjetoCom
{
public:
    // Only the pointer is kept, so the ProgID must outlive the object; the string literals used
    // below do.
    explicit TObjetoCom(const wchar_t* progId) : FProgId(progId) {}
    ~TObjetoCom()
    {
        if (FObjeto)
            FObjeto->Release();
    }
    // A copy would hold the same interface pointer without its own reference, and both destructors
    // would release it.
    TObjetoCom(const TObjetoCom&) = delete;
    TObjetoCom& operator=(const TObjetoCom&) = delete;

    Resultado<QString> Chamar(const wchar_t* metodo, std::initializer_list<QString> argumentos)
    {
        using R = Resultado<QString>;
        // The instance is made on the first call and reused. If creation fails the pointer stays
        // null, so the next call tries again.
        if (!FObjeto) {
            CLSID clsid;
            HRESULT hr = CLSIDFromProgID(FProgId, &clsid);
            if (FAILED(hr))
                return R::Falha(QStringLiteral("classe %1 não registrada (%2)")
                                    .arg(QString::fromWCharArray(FProgId), Hresult(hr)));
            hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                  IID_IDispatch, reinterpret_cast<void**>(&FObjeto));
            if (FAILED(hr) || !FObjeto)
                return R::Falha(QStringLiteral("classe %1 não pôde ser criada (%2)")
                                    .arg(QString::fromWCharArray(FProgId), Hresult(hr)));
        }
        DISPID id = 0;
        LPOLESTR nome = const_cast<LPOLESTR>(metodo);
        HRESULT hr = FObjeto->GetIDsOfNames(IID_NULL, &nome, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(hr))
            return R::Falha(QStringLiteral("operação %1 ausente (%2)")
                                .arg(QString::fromWCharArray(metodo), Hresult(hr)));
        // Automation takes the arguments last first.
        std::vector<VARIANTARG> args(argumentos.size());
        // For Write, {chave, nome, valor} fills args[2], args[1] and args[0] in that order.
        std::size_t i = args.size();
        for (const QString& a : argumentos) {
            --i;
            VariantInit(&args[i]);
            args[i].vt = VT_BSTR;
            args[i].bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(a.utf16()),
                                                static_cast<UINT>(a.size()));
        }
        DISPPARAMS parametros{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
        VARIANT resultado;
        VariantInit(&resultado);
        EXCEPINFO excecao{};
        hr = FObjeto->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parametros,
                             &resultado, &excecao, nullptr);
        // The caller owns the argument strings, so they are freed here whether or not the call
        // succeeded.
        for (VARIANTARG& a : args)
            VariantClear(&a);
        if (FAILED(hr)) {
            // The description is copied before its BSTR is freed. Without one, the code itself
            // becomes the message.
            QString causa = excecao.bstrDescription
                                ? QString::fromWCharArray(excecao.bstrDescription)
                                : Hresult(hr);
            SysFreeString(excecao.bstrSource);
            SysFreeString(excecao.bstrDescription);
            SysFreeString(excecao.bstrHelpFile);
            VariantClear(&resultado);
            return R::Falha(causa);
        }
        QString texto;
        // An operation that returns nothing gives empty text and still counts as success, which is
        // all Gravar needs.
        if (resultado.vt != VT_EMPTY && resultado.vt != VT_NULL
            && SUCCEEDED(VariantChangeType(&resultado, &resultado, 0, VT_BSTR))
            && resultado.bstrVal)
            texto = QString::fromWCharArray(resultado.bstrVal, SysStringLen(resultado.bstrVal));
        VariantClear(&resultado);
        return texto;
    }

private:
    const wchar_t* FProgId;
    IDispatch* FObjeto = nullptr;
};

class TFerramentasJunctraWindows final : public IFerramentasJunctra
{
public:
    // CoInitializeEx also succeeds when COM was already initialised in the same mode, and each
    // success needs its own CoUninitialize. A failed call must not be balanced, hence the flag.
    TFerramentasJunctraWindows()
        : FIniciado(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    {}
    ~TFerramentasJunctraWindows() override
    {
        // The wrappers must release their interfaces while COM is still up. Left to the member
        // destructors, that would happen after CoUninitialize.
        FProtecao.reset();
        FRegistro.reset();
        if (FIniciado)
            CoUninitialize();
    }

    Resultado<QString> Proteger(const QString& texto) override
    {
        return Protecao().Chamar(L"Protect", {texto});
    }
    Resultado<QString> Desproteger(const QString& texto) override
    {
        return Protecao().Chamar(L"Unprotect", {texto});
    }
    Resultado<QString> Ler(const QString& chave, const QString& nome) override
    {
        return Registro().Chamar(L"Read", {chave, nome});
    }
    ResultadoSimples Gravar(const QString& chave, const QString& nome,
                            const QString& valor) override
    {
        const Resultado<QString> r = Registro().Chamar(L"Write", {chave, nome, valor});
        // The text that Write returns is dropped; only success or the error passes on.
        return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
    }

private:
    TObjetoCom& Protecao()
    {
        // Created on demand, so a caller that only reads settings never needs the protection class
        // to be registered.
        if (!FProtecao)
            FProtecao = std::make_unique<TObjetoCom>(L"Tarvel.Junctra.Local.Tools.CoProtectData");
        return *FProtecao;
    }
    TObjetoCom& Registro()
    {
        if (!FRegistro)
            FRegistro =
                std::make_unique<TObjetoCom>(L"Tarvel.Junctra.Local.Tools.CoRegistryStorage");
        return *FRegistro;
    }

    bool FIniciado;
    std::unique_ptr<TObjetoCom> FProtecao;
    std::unique_ptr<TObjetoCom> FRegistro;
};

}   // namespace

std::unique_ptr<IFerramentasJunctra> CriarFerramentasJunctra()
{
    return std::make_unique<TFerramentasJunctraWindows>();
}

#else

std::unique_ptr<IFerramentasJunctra> CriarFerramentasJunctra()
{
    // Callers must test the pointer before using it, since null is the normal result here.
    return nullptr;
}

#endif
