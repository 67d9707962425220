#pragma once
// The maker's service locator and its REST client: an interface is answered by the maker whose
// factory the program installed in its services (the online services register the REST client
// at start-up); the framework holds no implementation of its own.

#include <platform/Resultado.h>
#include <platform/TServicosPrograma.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The framework's HTTP client as its users see it.
class ICorvaneCoreRestClient
{
public:
    virtual ~ICorvaneCoreRestClient() = default;
    // A GET of an absolute address: the body of a 2xx answer, else the failure.
    virtual Resultado<QByteArray> Get(const QString& url) = 0;
};

// What the locator asks of the program's services for an interface `I`: its maker and the
// name of the class it makes.
template <class I>
struct TRegistroCorvane
{
    std::function<std::unique_ptr<I>()> Criar;
    QString NomeClasse;
};

class TCorvaneCoreServiceLocator
{
public:
    // Registers the maker of `I` in `servicos` (a second registration replaces the first).
    template <class I>
    static void Registrar(TServicosPrograma& servicos, std::function<std::unique_ptr<I>()> criar,
                          const QString& nomeClasse)
    {
        servicos.Instalar(std::make_shared<TRegistroCorvane<I>>(
            TRegistroCorvane<I>{std::move(criar), nomeClasse}));
    }

    // A new `I` (named `nomeInterface` in messages): "Implementação para a interface "<I>" não
    // encontrada" when none is registered, "Interface "<I>" não suportada para a implementação
    // "<classe>"" when the maker gives none.
    template <class I>
    static Resultado<std::shared_ptr<I>> New(const QString& nomeInterface)
    {
        const auto registro = ServicosPrograma().Obter<TRegistroCorvane<I>>();
        if (!registro || !registro->Criar)
            return Resultado<std::shared_ptr<I>>::Falha(
                QStringLiteral("Implementação para a interface \"%1\" não encontrada")
                    .arg(nomeInterface));
        std::shared_ptr<I> objeto = registro->Criar();
        if (!objeto)
            return Resultado<std::shared_ptr<I>>::Falha(
                QStringLiteral("Interface \"%1\" não suportada para a implementação \"%2\"")
                    .arg(nomeInterface, registro->NomeClasse));
        return objeto;
    }
};

class TCorvaneCoreRestClientFactory
{
public:
    static Resultado<std::shared_ptr<ICorvaneCoreRestClient>> New();
};

// The program's REST client: RequisicaoHttp with its TLS rules, the addresses that
// EnderecoServicoSeguro allows and the given time limit.
std::unique_ptr<ICorvaneCoreRestClient> CriarClienteRestCorvane(int tempoLimiteSegundos);
