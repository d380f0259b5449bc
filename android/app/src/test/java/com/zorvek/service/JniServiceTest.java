package com.zorvek.service;

import static org.junit.Assert.assertEquals;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.junit.After;
import org.junit.Before;
import org.junit.Test;

public class JniServiceTest {
    private final List<String> sent = new ArrayList<>();
    private final List<Runnable> uiTasks = new ArrayList<>();

    /** A device whose UI thread runs only when told to. */
    private final DeviceServices device = new DeviceServices() {
        @Override
        public void runOnUiThread(Runnable task) {
            uiTasks.add(task);
        }

        @Override
        public void hideLogo() {
            sent.add("logo hidden");
        }

        @Override
        public void vibrate(int milliseconds) {
            sent.add("vibrate " + milliseconds);
        }

        @Override
        public void copyToClipboard(String text) {
            sent.add("clipboard " + text);
        }

        @Override
        public String channel() {
            return "渠道-1";
        }
    };

    @Before
    public void recordMessages() {
        JniService.setMessageSink((method, text) -> sent.add(method + " " + text));
    }

    @After
    public void uninstall() {
        JniService.install(null, null, null, null);
        JniService.setMessageSink(null);
    }

    private void runUiThread() {
        while (!uiTasks.isEmpty()) uiTasks.remove(0).run();
    }

    private void install(AdProvider ads, LoginProvider login, PaymentProvider payment) {
        JniService.install(device, ads, login, payment);
    }

    /** What an ad SDK does when asked to show an ad. */
    private interface Show {
        void show(int type, String placeId, int x, int y, AdProvider.Listener listener);
    }

    private static AdProvider showing(final Show show) {
        return new AdProvider() {
            @Override
            public void show(int type, String placeId, int x, int y, Listener listener) {
                show.show(type, placeId, x, y, listener);
            }

            @Override
            public void close(int type) {}
        };
    }

    @Test
    public void withoutSdksEveryRequestFailsAsTheGameExpects() {
        JniService.install(null, null, null, null);
        JniService.showAd(JniService.AT_REWARD_VIDEO, "1002", 0, 0);
        JniService.onLogin(1);
        JniService.toPay(7, 0);
        assertEquals(Arrays.asList("OnVideoAdReward 4#6#1002", "LoginData ", "PaymentReturnData 7#2"), sent);
        assertEquals("", JniService.getChannel());
    }

    @Test
    public void aVideoEndsOnceAfterItsReports() {
        install(showing((type, placeId, x, y, listener) -> {
            listener.onShown();
            listener.onClicked();
            listener.onFinished(JniService.CALL_SUCCESS);
            listener.onFinished(JniService.CALL_CANCEL);
            listener.onShown();
        }), null, null);
        JniService.showAd(JniService.AT_REWARD_VIDEO, "1001", 0, 0);
        assertEquals("the SDK is called on the UI thread", Arrays.asList(), sent);
        runUiThread();
        assertEquals(Arrays.asList("OnVideoAdReward 4#8#1001", "OnVideoAdReward 4#9#1001", "OnVideoAdReward 4#1#1001"),
                sent);
    }

    @Test
    public void aBrokenSdkOrAnUnknownStatusIsAnError() {
        final int[] statuses = {0, JniService.CALL_AD_SHOW, 42};
        for (final int status : statuses) {
            sent.clear();
            install(showing((type, placeId, x, y, listener) -> listener.onFinished(status)), null, null);
            JniService.showAd(JniService.AT_INTERSTITIAL, "3003", 0, 0);
            runUiThread();
            assertEquals(Arrays.asList("OnVideoAdReward 3#7#3003"), sent);
        }
        sent.clear();
        install(showing((type, placeId, x, y, listener) -> {
            throw new IllegalStateException("no activity");
        }), null, null);
        JniService.showAd(JniService.AT_REWARD_VIDEO, "1002", 0, 0);
        runUiThread();
        assertEquals(Arrays.asList("OnVideoAdReward 4#7#1002"), sent);
    }

    @Test
    public void theNativeAdGetsItsPositionAndIsClosedByType() {
        final List<String> calls = new ArrayList<>();
        install(new AdProvider() {
            @Override
            public void show(int type, String placeId, int x, int y, Listener listener) {
                calls.add("show " + type + " " + placeId + " " + x + " " + y);
            }

            @Override
            public void close(int type) {
                calls.add("close " + type);
            }
        }, null, null);
        JniService.showAd(JniService.AT_NATIVE, "4001", 540, 1520);
        JniService.closeAd(JniService.AT_NATIVE);
        runUiThread();
        assertEquals(Arrays.asList("show 5 4001 540 1520", "close 5"), calls);
    }

    @Test
    public void loginAnswersTheRecordOnceWithItsTextsEscaped() {
        install(null, (type, callback) -> {
            callback.onLoggedIn("oX_1", "小\"明\\\n😀", null);
            callback.onFailed();
        }, null);
        JniService.onLogin(1);
        runUiThread();
        assertEquals(Arrays.asList("LoginData {\"openid\":\"oX_1\",\"name\":\"小\\\"明\\\\\\u000a😀\",\"iconurl\":\"\"}"),
                sent);
        sent.clear();
        install(null, (type, callback) -> callback.onLoggedIn("", "nobody", ""), null);
        JniService.onLogin(1);
        runUiThread();
        assertEquals("a login without an open id is a failure", Arrays.asList("LoginData "), sent);
    }

    @Test
    public void paymentAndTheDeviceCalls() {
        install(null, null, (payId, payType, callback) -> {
            callback.onResult(JniService.CALL_CANCEL);
            callback.onResult(JniService.CALL_SUCCESS);
        });
        JniService.toPay(12, 0);
        JniService.vibrate(60);
        JniService.copyTextToClipboard("邀请码");
        JniService.hideLogo();
        runUiThread();
        JniService.onForeground();
        assertEquals(Arrays.asList("PaymentReturnData 12#4", "vibrate 60", "clipboard 邀请码", "logo hidden",
                "EnterForeground resume"), sent);
        assertEquals("渠道-1", JniService.getChannel());
    }
}
