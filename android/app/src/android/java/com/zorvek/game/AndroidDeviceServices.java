package com.zorvek.game;

import android.app.Activity;
import android.content.ClipData;
import android.content.ClipboardManager;
import android.content.Context;
import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;
import android.os.Build;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.view.View;
import android.view.ViewGroup;
import com.zorvek.service.DeviceServices;

/** The native service's device on Android: the activity's UI thread, vibrator, clipboard and logo. */
final class AndroidDeviceServices implements DeviceServices {
    private final Activity activity;
    private View logo;

    AndroidDeviceServices(Activity activity, View logo) {
        this.activity = activity;
        this.logo = logo;
    }

    @Override
    public void runOnUiThread(Runnable task) {
        activity.runOnUiThread(task);
    }

    @Override
    public void hideLogo() {
        if (logo != null && logo.getParent() instanceof ViewGroup) ((ViewGroup) logo.getParent()).removeView(logo);
        logo = null;
    }

    @Override
    public void vibrate(int milliseconds) {
        final Vibrator vibrator = (Vibrator) activity.getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator() || milliseconds <= 0) return;
        if (Build.VERSION.SDK_INT >= 26) {
            vibrator.vibrate(VibrationEffect.createOneShot(milliseconds, VibrationEffect.DEFAULT_AMPLITUDE));
        } else {
            vibrator.vibrate(milliseconds);
        }
    }

    @Override
    public void copyToClipboard(String text) {
        final ClipboardManager clipboard = (ClipboardManager) activity.getSystemService(Context.CLIPBOARD_SERVICE);
        if (clipboard != null) clipboard.setPrimaryClip(ClipData.newPlainText("Zorvek", text));
    }

    @Override
    public String channel() {
        try {
            final ApplicationInfo info = activity.getPackageManager()
                    .getApplicationInfo(activity.getPackageName(), PackageManager.GET_META_DATA);
            return info.metaData != null ? info.metaData.getString("ZORVEK_CHANNEL", "") : "";
        } catch (PackageManager.NameNotFoundException error) {
            return "";
        }
    }
}
