package com.zorvek.service;

/**
 * What the native service uses until a studio installs its own: no ad fills, no login or payment
 * succeeds, and the device does nothing. The game hears of each failure as it would of a real one.
 */
final class Unavailable implements AdProvider, LoginProvider, PaymentProvider, DeviceServices {
    static final Unavailable INSTANCE = new Unavailable();

    private Unavailable() {}

    @Override
    public void show(int type, String placeId, int x, int y, AdProvider.Listener listener) {
        listener.onFinished(JniService.CALL_LOAD_FAILED);
    }

    @Override
    public void close(int type) {}

    @Override
    public void login(int type, LoginProvider.Callback callback) {
        callback.onFailed();
    }

    @Override
    public void pay(int payId, int payType, PaymentProvider.Callback callback) {
        callback.onResult(JniService.CALL_FAILED);
    }

    @Override
    public void runOnUiThread(Runnable task) {
        task.run();
    }

    @Override
    public void hideLogo() {}

    @Override
    public void vibrate(int milliseconds) {}

    @Override
    public void copyToClipboard(String text) {}

    @Override
    public String channel() {
        return "";
    }
}
