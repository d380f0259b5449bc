package com.zorvek.service;

/**
 * The device and SDKs of the JNI bridge check (app/src/test/cpp): each answers at once, on the
 * calling thread, and the device reports what it was asked as messages of its own, so the check
 * sees every call arrive through the game's native entry.
 */
public final class BridgeCheckServices implements DeviceServices, AdProvider, LoginProvider, PaymentProvider {
    private BridgeCheckServices() {}

    /** Called by the check before the game's calls. */
    public static void install() {
        final BridgeCheckServices services = new BridgeCheckServices();
        JniService.install(services, services, services, services);
    }

    @Override
    public void runOnUiThread(Runnable task) {
        task.run();
    }

    @Override
    public void hideLogo() {
        JniService.send("Check", "logo");
    }

    @Override
    public void vibrate(int milliseconds) {
        JniService.send("Check", "vibrate " + milliseconds);
    }

    @Override
    public void copyToClipboard(String text) {
        JniService.send("Check", "clipboard " + text);
    }

    @Override
    public String channel() {
        return "渠道😀";
    }

    @Override
    public void show(int type, String placeId, int x, int y, AdProvider.Listener listener) {
        listener.onShown();
        listener.onFinished(JniService.CALL_SUCCESS);
    }

    @Override
    public void close(int type) {
        JniService.send("Check", "close " + type);
    }

    @Override
    public void login(int type, LoginProvider.Callback callback) {
        callback.onLoggedIn("oCheck", "小明😀", "");
    }

    @Override
    public void pay(int payId, int payType, PaymentProvider.Callback callback) {
        callback.onResult(JniService.CALL_SUCCESS);
    }
}
