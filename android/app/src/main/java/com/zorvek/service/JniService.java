package com.zorvek.service;

/**
 * The game's native service. The game makes one instance with the public constructor and calls
 * the static methods below from its own thread; the service works on the UI thread and answers
 * with text messages (LoginData, OnVideoAdReward, PaymentReturnData, EnterForeground) that JNI
 * queues for the game's next frame.
 *
 * <p>Nothing here uses Android classes: the device and the SDKs come in through {@link #install},
 * which the activity calls before the game starts.
 */
public class JniService {
    /** The object of the game the messages are addressed to. */
    public static final String MESSAGE_TARGET = "Platform";

    public static final int AT_BANNER_TOP = 1;
    public static final int AT_BANNER_BOTTOM = 2;
    public static final int AT_INTERSTITIAL = 3;
    public static final int AT_REWARD_VIDEO = 4;
    public static final int AT_NATIVE = 5;

    public static final int CALL_SUCCESS = 1;
    public static final int CALL_FAILED = 2;
    public static final int CALL_CANCEL = 4;
    public static final int CALL_LOAD_FAILED = 6;
    public static final int CALL_ERROR = 7;
    public static final int CALL_AD_SHOW = 8;
    public static final int CALL_AD_CLICK = 9;

    private static final MessageSink TO_GAME = JniService::sendToGame;
    // Replaced whole by install, read by any thread.
    private static volatile Installed installed =
            new Installed(Unavailable.INSTANCE, Unavailable.INSTANCE, Unavailable.INSTANCE, Unavailable.INSTANCE);
    private static volatile MessageSink sink = TO_GAME;

    /** The game makes one; everything it calls is static. */
    public JniService() {}

    /** Installs the device and the SDKs; a null one leaves that part unavailable. */
    public static void install(DeviceServices device, AdProvider ads, LoginProvider login, PaymentProvider payment) {
        installed = new Installed(device != null ? device : Unavailable.INSTANCE, ads != null ? ads : Unavailable.INSTANCE,
                login != null ? login : Unavailable.INSTANCE, payment != null ? payment : Unavailable.INSTANCE);
    }

    /** Sends the answers elsewhere than to the game (tests); null goes back to the game. */
    public static void setMessageSink(MessageSink sink) {
        JniService.sink = sink != null ? sink : TO_GAME;
    }

    public static void hideLogo() {
        final DeviceServices services = installed.device;
        services.runOnUiThread(services::hideLogo);
    }

    /**
     * Shows an ad. For a rewarded video or an interstitial exactly one final status follows, after
     * any show (8) and click (9) reports; an SDK that throws counts as an error.
     */
    public static void showAd(final int type, final String placeId, final int x, final int y) {
        final Installed now = installed;
        final AdProvider provider = now.ads;
        final AdRequest request = new AdRequest(type, placeId);
        onUiThread(now, () -> provider.show(type, placeId, x, y, request), () -> request.onFinished(CALL_ERROR));
    }

    public static void closeAd(final int type) {
        final Installed now = installed;
        final AdProvider provider = now.ads;
        now.device.runOnUiThread(() -> provider.close(type));
    }

    /** Logs in (1 is WeChat); one LoginData answer follows, empty on failure. */
    public static void onLogin(final int type) {
        final Installed now = installed;
        final LoginProvider provider = now.login;
        final LoginAnswer answer = new LoginAnswer();
        onUiThread(now, () -> provider.login(type, answer), answer::onFailed);
    }

    public static void vibrate(final int milliseconds) {
        final DeviceServices services = installed.device;
        services.runOnUiThread(() -> services.vibrate(milliseconds));
    }

    public static String getChannel() {
        final String channel = installed.device.channel();
        return channel != null ? channel : "";
    }

    /** One PaymentReturnData answer follows: "payId#status". */
    public static void toPay(final int payId, final int payType) {
        final Installed now = installed;
        final PaymentProvider provider = now.payment;
        final Once once = new Once();
        final PaymentProvider.Callback callback = status -> {
            if (once.first()) send("PaymentReturnData", payId + "#" + status);
        };
        onUiThread(now, () -> provider.pay(payId, payType, callback), () -> callback.onResult(CALL_FAILED));
    }

    public static void copyTextToClipboard(final String text) {
        final DeviceServices services = installed.device;
        services.runOnUiThread(() -> services.copyToClipboard(text != null ? text : ""));
    }

    /** The activity came back to the foreground. */
    public static void onForeground() {
        send("EnterForeground", "resume");
    }

    /** The login answer's text: {"openid":..,"name":..,"iconurl":..}. */
    static String loginJson(String openId, String nickName, String iconUrl) {
        return "{\"openid\":" + jsonString(openId) + ",\"name\":" + jsonString(nickName) + ",\"iconurl\":"
                + jsonString(iconUrl) + "}";
    }

    static String jsonString(String text) {
        final StringBuilder out = new StringBuilder("\"");
        final String value = text != null ? text : "";
        for (int i = 0; i < value.length(); ++i) {
            final char c = value.charAt(i);
            if (c == '"' || c == '\\') {
                out.append('\\').append(c);
            } else if (c < 0x20) {
                out.append(String.format("\\u%04x", (int) c));
            } else {
                out.append(c);
            }
        }
        return out.append('"').toString();
    }

    static void send(String method, String text) {
        sink.send(method, text);
    }

    /** Runs an SDK call on the UI thread; an SDK that throws gets the request's failure instead. */
    private static void onUiThread(Installed now, final Runnable call, final Runnable failure) {
        now.device.runOnUiThread(() -> {
            try {
                call.run();
            } catch (RuntimeException error) {
                failure.run();
            }
        });
    }

    private static void sendToGame(String method, String text) {
        nativeSendMessage(MESSAGE_TARGET, method, text);
    }

    /** The game's entry, registered by the game's library when it loads. */
    private static native void nativeSendMessage(String target, String method, String text);

    /** What install was given. */
    private static final class Installed {
        final DeviceServices device;
        final AdProvider ads;
        final LoginProvider login;
        final PaymentProvider payment;

        Installed(DeviceServices device, AdProvider ads, LoginProvider login, PaymentProvider payment) {
            this.device = device;
            this.ads = ads;
            this.login = login;
            this.payment = payment;
        }
    }

    /** True for the first call only; any thread. */
    private static final class Once {
        private boolean done;

        synchronized boolean first() {
            if (done) return false;
            done = true;
            return true;
        }
    }

    /** One ad's reports, as the game reads them: "type#status#placeId". */
    private static final class AdRequest implements AdProvider.Listener {
        private final int type;
        private final String placeId;
        private final Once finished = new Once();

        AdRequest(int type, String placeId) {
            this.type = type;
            this.placeId = placeId != null ? placeId : "";
        }

        @Override
        public void onShown() {
            report(CALL_AD_SHOW);
        }

        @Override
        public void onClicked() {
            report(CALL_AD_CLICK);
        }

        @Override
        public void onFinished(int status) {
            // A report status is no end, and the game knows no status outside 1 to 7.
            final int known = status >= CALL_SUCCESS && status <= CALL_ERROR ? status : CALL_ERROR;
            if (finished.first()) send("OnVideoAdReward", type + "#" + known + "#" + placeId);
        }

        private void report(int status) {
            synchronized (finished) {
                if (!finished.done) send("OnVideoAdReward", type + "#" + status + "#" + placeId);
            }
        }
    }

    /** One login's answer: the record, or empty text. */
    private static final class LoginAnswer implements LoginProvider.Callback {
        private final Once once = new Once();

        @Override
        public void onLoggedIn(String openId, String nickName, String iconUrl) {
            if (openId == null || openId.isEmpty()) {
                onFailed();
            } else if (once.first()) {
                send("LoginData", loginJson(openId, nickName, iconUrl));
            }
        }

        @Override
        public void onFailed() {
            if (once.first()) send("LoginData", "");
        }
    }
}
