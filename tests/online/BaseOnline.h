#pragma once
// What the online services' tests share: the registry's temporary install root with both
// databases, a stand-in of the maker's servers on 127.0.0.1 and the machine settings pointing
// at it.

#include "../registry/BaseRegistro.h"
#include "TRespondedorHttp.h"

#include <common/Log.h>
#include <data/TExercicio.h>
#include <online/ConfiguracoesOnline.h>
#include <platform/ConfiguracoesMaquina.h>

class BaseOnline : public BaseRegistro
{
protected:
    void SetUp() override
    {
        BaseRegistro::SetUp();
        // The yearly database at its current version (telemetry, portal columns).
        ResultadoSimples r = AtualizaEstrutura(tdm);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        r = AtualizaEstrutura2(tdm);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        for (const char* nome : {"Identidade", "Integracao", "IdentidadePortal", "PortalPaginas",
                                 "PortalPendencias", "PortalUsuarios"})
            Online(QString::fromLatin1(nome), servidor.Endereco());
        Online(QStringLiteral("SegredoSincronizador"),
               QStringLiteral("0f8a3c52-6d1e-4b7a-9c20-5e4f3a2b1c0d"));
        Online(QStringLiteral("SegredoPortal"),
               QStringLiteral("7b2e9d41-3c5a-4f8e-a1b6-2d9c8e7f6a50"));
    }

    void Online(const QString& nome, const QString& valor)
    {
        ConfiguracoesMaquina().Gravar(ChaveServicosOnline(), nome, valor);
    }
    void Definir(const QString& chave, const QString& nome, const QString& valor)
    {
        ConfiguracoesMaquina().Gravar(chave, nome, valor);
    }

    static TRespondedorHttp::Resposta Json(int status, const QByteArray& corpo)
    {
        TRespondedorHttp::Resposta r;
        r.status = status;
        r.corpo = corpo;
        r.cabecalhos.append(
            qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")));
        return r;
    }

    // The exercise the online services are given: the one whose yearly database the base made.
    TExercicio exercicio{2025, &tdm};

    QList<TRespondedorHttp::Pedido> PedidosEm(const QString& caminho) const
    {
        QList<TRespondedorHttp::Pedido> r;
        for (const auto& p : servidor.Pedidos())
            if (p.caminho == caminho)
                r << p;
        return r;
    }

    // Every line of today's log, joined.
    QString Log()
    {
        QString tudo;
        QDir pasta(QFileInfo(ArquivoLogDoDia(QDate::currentDate())).path());
        for (const QString& nome : pasta.entryList({QStringLiteral("FSC*.log")}, QDir::Files)) {
            QFile f(pasta.filePath(nome));
            if (f.open(QIODevice::ReadOnly))
                tudo += DecodificarLog(f.readAll());
        }
        return tudo;
    }

    static QString Token() { return QStringLiteral("/Mop.IdentityServer/connect/token"); }

    TRespondedorHttp servidor;
};
