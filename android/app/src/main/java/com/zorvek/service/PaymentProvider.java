package com.zorvek.service;

/**
 * The payment SDK behind the native service (no screen of the game pays yet). Called on the UI
 * thread.
 */
public interface PaymentProvider {
    /** The outcome of one payment, a status of the game; any thread, only the first call counts. */
    interface Callback {
        void onResult(int status);
    }

    void pay(int payId, int payType, Callback callback);
}
