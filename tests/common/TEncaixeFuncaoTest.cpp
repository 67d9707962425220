// The installed-function slot: empty until installed, emptied again, and safe across threads.

#include <common/TEncaixeFuncao.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(TEncaixeFuncao, VazioAteDefinirEVazioDeNovoAoLimpar)
{
    TEncaixeFuncao<int(int)> encaixe;
    EXPECT_FALSE(encaixe.Atual());
    encaixe.Definir([](int x) { return x * 2; });
    ASSERT_TRUE(encaixe.Atual());
    EXPECT_EQ(encaixe.Atual()(21), 42);
    encaixe.Definir({});
    EXPECT_FALSE(encaixe.Atual());
}

// The function runs outside the lock, so it may install another one without locking up.
TEST(TEncaixeFuncao, FuncaoPodeTrocarOProprioEncaixe)
{
    TEncaixeFuncao<int()> encaixe;
    encaixe.Definir([&] {
        encaixe.Definir([] { return 2; });
        return 1;
    });
    EXPECT_EQ(encaixe.Atual()(), 1);
    EXPECT_EQ(encaixe.Atual()(), 2);
}

TEST(TEncaixeFuncao, TrocasEChamadasEmParalelo)
{
    TEncaixeFuncao<int()> encaixe;
    std::atomic<bool> parar{false};
    std::thread trocas([&] {
        for (int i = 0; i < 2000; ++i)
            encaixe.Definir(i % 2 ? TEncaixeFuncao<int()>::Funcao([] { return 1; })
                                  : TEncaixeFuncao<int()>::Funcao());
        parar = true;
    });
    int chamadas = 0;
    while (!parar) {
        if (const auto f = encaixe.Atual()) {
            EXPECT_EQ(f(), 1);
            ++chamadas;
        }
    }
    trocas.join();
    SUCCEED() << chamadas;
}

}   // namespace
