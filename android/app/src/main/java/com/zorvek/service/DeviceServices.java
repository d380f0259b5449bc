package com.zorvek.service;

/**
 * What the native service needs of the device and the activity that runs the game. The Android
 * build implements it with the platform's own services (vibrator, clipboard, the manifest's
 * channel, the activity's UI thread and launch logo).
 */
public interface DeviceServices {
    /** Runs the task on the UI thread, where the SDKs and views want to be called. */
    void runOnUiThread(Runnable task);

    /** Removes the launch logo. */
    void hideLogo();

    void vibrate(int milliseconds);

    void copyToClipboard(String text);

    /** The channel the build was made for; any thread. */
    String channel();
}
