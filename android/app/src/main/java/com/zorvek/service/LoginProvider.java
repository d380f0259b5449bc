package com.zorvek.service;

/**
 * The login SDK (WeChat) behind the native service: a studio wraps its SDK in one of these and
 * installs it with {@link JniService#install}. Called on the UI thread.
 */
public interface LoginProvider {
    /** The outcome of one login; any thread, only the first call counts. */
    interface Callback {
        void onLoggedIn(String openId, String nickName, String iconUrl);

        void onFailed();
    }

    /** Logs in; type 1 is WeChat. */
    void login(int type, Callback callback);
}
